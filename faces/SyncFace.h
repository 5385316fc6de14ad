// SPDX-License-Identifier: GPL-3.0-or-later
// The face of sync/ on the main window: the "Sync" tool picks the synced
// folder ("Sync folder…", kept as setting sync.folder), this computer's
// changes go to its journal there, and the other computers' journals are
// applied at start and whenever the folder changes (a file watcher, with a
// short pause so that a sync engine can finish its copy). The line under the
// card says when they were last applied and how many events came.
#pragma once

#include "faces/StudyHost.h"
#include "sync/Journal.h"

#include <wx/fswatcher.h>
#include <wx/timer.h>

#include <memory>

class wxCommandEvent;
class wxStaticText;

class SyncFace {
public:
    // Throws StoreError when the setting cannot be read.
    explicit SyncFace(StudyHost& host);
    ~SyncFace();
    SyncFace(const SyncFace&) = delete;
    SyncFace& operator=(const SyncFace&) = delete;

    // The folder synced, empty when none.
    wxString Folder() const;
    // Whether the other faces hear of the words changed: not while the
    // window is still being made (it reads them all afterwards).
    enum class TellFaces { no, yes };
    // Applies what the other computers' journals hold beyond what was
    // applied (the watcher's work, callable at any time).
    void ApplyOthers(TellFaces tell = TellFaces::yes);
    wxString StatusText() const;

private:
    void OnChooseFolder(wxCommandEvent& event);
    void OnFolderChanged(wxFileSystemWatcherEvent& event);
    void OnPause(wxTimerEvent& event);
    void Start(const wxString& folder, TellFaces tell);
    void Stop();
    void Watch();
    void ShowStatus();

    StudyHost& host;
    // The window's database, which outlives the faces: the settings that
    // travel are kept once more as the window goes.
    WordDatabase& db;
    wxStaticText* status = nullptr;
    std::unique_ptr<synced::FolderJournal> journal;
    std::unique_ptr<wxFileSystemWatcher> watcher;
    wxTimer pause;
    // The journals that were read only in part at the last application.
    std::size_t partlyRead = 0;
};
