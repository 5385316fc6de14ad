// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RestoreRequest.h"

#include <wx/app.h>

// Each function wraps a path in a heap-allocated wxCommandEvent and queues it on wxTheApp.
// QueueEvent takes ownership, so the event must not be touched afterwards. Handlers run later,
// from the event loop.
wxDEFINE_EVENT(vokaboEVT_RESTORE_BACKUP, wxCommandEvent);

void RequestRestore(const wxString& backupPath)
{
    auto* request = new wxCommandEvent(vokaboEVT_RESTORE_BACKUP);
    request->SetString(backupPath);
    wxTheApp->QueueEvent(request);
}

wxDEFINE_EVENT(vokaboEVT_PUT_UPDATE_IN_PLACE, wxCommandEvent);

void RequestUpdateInPlace(const wxString& dictionaryPath)
{
    auto* request = new wxCommandEvent(vokaboEVT_PUT_UPDATE_IN_PLACE);
    request->SetString(dictionaryPath);
    wxTheApp->QueueEvent(request);
}
