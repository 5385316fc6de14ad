// SPDX-License-Identifier: GPL-3.0-or-later
// The face of backup/ on the main window: rolling backups in the
// background (every so many minutes of study, when anything changed, and at
// quit), the tools "Restore" (Ctrl+Shift+R: the list of backups, then the
// restore through the application object, ui/RestoreRequest.h) and
// "Export" (Ctrl+E: the progress TSV and the review log), the learner's own
// FSRS weights (Ctrl+Shift+W), and the check of the word database that
// start-up leaves for a thread of its own, which offers the newest backup
// when the file is damaged.
#pragma once

#include "backup/BackgroundWriter.h"
#include "backup/BackupFile.h"
#include "faces/StudyHost.h"

#include <wx/timer.h>

#include <atomic>
#include <memory>
#include <thread>

class wxCloseEvent;
class wxCommandEvent;
class wxWindow;

class BackupFace {
public:
    explicit BackupFace(StudyHost& host);
    ~BackupFace();
    BackupFace(const BackupFace&) = delete;
    BackupFace& operator=(const BackupFace&) = delete;

    // A backup in the background now, unless one is running (the timer's).
    void StartBackgroundBackup();
    // For the tests: runs the check now if it is still to come, and waits
    // for it and for the background backup.
    void WaitForBackgroundWork();

private:
    void OnTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnWeights(wxCommandEvent& event);
    void StartHealthCheck();
    void OfferBackupFor(const wxString& problem);
    backup::WriteOptions Options(backup::IfUnchanged ifUnchanged) const;

    StudyHost& host;
    wxString databasePath;
    backup::BackupSettings settings;
    wxTimer timer;
    wxTimer checkDelay;
    backup::BackgroundWriter writer;
    std::thread healthCheck;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

// Carries a backup into the word database at databasePath (closed), with
// the importer's progress shown; the report the learner reads afterwards,
// or the error. Used by the application object, at start-up and for a
// restore asked for from the window.
struct RestoreOutcome {
    bool restored = false;
    wxString message;
};
RestoreOutcome RestoreBackupWithProgress(wxWindow* parent, const wxString& databasePath, const wxString& backupPath);
// The same, then the report or the error in a message box.
void RestoreAndReport(const wxString& databasePath, const wxString& backupPath);
// For start-up, before the window: a word database that does not open is
// replaced by its newest backup if the learner agrees (nothing is asked
// when there is no backup: the window then says what is wrong, as it always
// has); false when they chose to quit instead.
bool OfferNewestBackupIfUnreadable(const wxString& databasePath);

// The line of a backup in lists and questions: its time and counts.
wxString DescribeBackup(const backup::ListedBackup& backup);
