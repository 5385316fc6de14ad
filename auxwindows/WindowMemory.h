// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' size, position and maximised state, kept across starts by
// wx's persistence (wxPersistentTLW) in a file of the data folder,
// windows.ini, beside the word database: each folder (a test's, the run
// folder of ./run.sh, the learner's) remembers its own windows, and the
// learner's desktop-wide configuration is never touched. A window comes
// back fitted to the screen it opens on.
#pragma once

#include <wx/string.h>

class wxTopLevelWindow;

// The name of the file in the working directory.
extern const char* const windowMemoryFile;

// Restores window's remembered place, if any, and keeps it when the window
// is destroyed; nothing is remembered while the window is full screen (its
// place from before is kept). Call once per window, before it is shown.
// False when there was no place to restore.
bool RememberWindow(wxTopLevelWindow& window);
// Writes window's place now, as its destruction would.
void SaveWindowNow(wxTopLevelWindow& window);

// A choice kept with window's place (the main window's focus view).
bool RememberedChoice(const wxTopLevelWindow& window, const wxString& name);
void RememberChoice(const wxTopLevelWindow& window, const wxString& name, bool value);
