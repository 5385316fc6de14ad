// SPDX-License-Identifier: GPL-3.0-or-later
// A restore asked for from the window: the backup's path, sent to the
// application object, which closes the window (and with it the word
// database), carries the backup in and opens the window again. The window
// cannot do it itself: the file must be closed while it is replaced.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(vokaboEVT_RESTORE_BACKUP, wxCommandEvent);

// Queues the request to the application object.
void RequestRestore(const wxString& backupPath);

// The same for "Import dictionary…": the imported file's path beside the
// word database; the application object closes the window, puts the file
// in place (faces/ImportFace.h) and opens the window again.
wxDECLARE_EVENT(vokaboEVT_PUT_UPDATE_IN_PLACE, wxCommandEvent);
void RequestUpdateInPlace(const wxString& dictionaryPath);
