// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the desktop's language: its own catalogue
// (vokabo.mo, compiled from po/) and wxWidgets' own for the stock buttons
// and dialogs, chosen by the languages the desktop names (LANGUAGE, then
// LC_ALL, LC_MESSAGES and LANG), English where none is available.
#pragma once

#include <wx/string.h>

#include <vector>

// Where the catalogues are looked for, as the program is laid out beside
// them: installed, PREFIX/share/locale (the program is PREFIX/lib/vokabo/
// vokabo); in the build folder, locale/ (the program is app/vokabo). The
// system's folder comes last, for wxWidgets' own catalogue.
std::vector<wxString> CatalogueFolders(const wxString& programFolder);

// Sets the translations up before the first window: the layout files'
// texts are translated as they are loaded.
void UseDesktopLanguage(const wxString& programFolder);

// The folder of the running program.
wxString ProgramFolder();
