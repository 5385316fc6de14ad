// SPDX-License-Identifier: GPL-3.0-or-later
// A delivered text file in the language of the program's texts: beside
// tips.txt, tips.de.txt holds the German tips.
#pragma once

#include <wx/string.h>

// NAME.LANGUAGE.EXT for the language the program's catalogue is shown in
// (de_AT, then de), when that file exists; otherwise path itself.
wxString InProgramLanguage(const wxString& path);
