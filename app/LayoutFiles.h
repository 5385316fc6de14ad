// SPDX-License-Identifier: GPL-3.0-or-later
// The program's layout files, read as start-up reads them.
#pragma once

#include <wx/string.h>

// Loads mainApp.xrc, helpFrame.xrc, GanaFrame.xrc, NihongoFrame.xrc and
// studyText.xrc, in that order, from folder (empty: the working directory,
// where the program looks for its files) into the global layout resource;
// stops at the first that fails. Returns false after telling the learner which one.
bool LoadLayoutFiles(const wxString& folder = wxString());
