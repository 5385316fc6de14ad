// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/BackupFace.h"

#include "backup/Export.h"
#include "backup/Restore.h"
#include "review/FsrsWeights.h"
#include "ui/KeyTable.h"
#include "ui/Messages.h"
#include "ui/RestoreRequest.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/stdpaths.h>
#include <wx/textdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Quit waits this long for a backup of the timer's to end; a longer one is
// left to be stopped with the program, which leaves no backup behind.
constexpr std::chrono::milliseconds quitWaitsForBackup{2000};
// The check of the whole file waits until start-up is over: reading it
// beside the window's first reads slowed the first card by a quarter.
constexpr int checkAfterStartMs = 2000;
// For the tests: each step of a backup slowed by this many milliseconds, so
// that a test can kill the program in the middle of one.
const char* const stepPauseVariable = "VOKABO_BACKUP_STEP_PAUSE_MS";

// A backup that fails goes to the run's log, not into a message box: quit
// and study go on as they would without backups, and the next backup tries
// again. Not "vokabo: ", the mark of the messages the learner was shown.
void LogBackupFault(const StoreError& e)
{
    std::fprintf(stderr, "vokabo backup: %s\n", static_cast<const char*>(e.Message().utf8_str()));
}

std::time_t Now()
{
    return std::time(nullptr);
}

wxString TimeText(std::time_t when)
{
    return wxDateTime(static_cast<time_t>(when)).Format("%Y-%m-%d %H:%M");
}

// A count and its noun, the noun translated for the count:
// Counted(n, wxPLURAL("review", "reviews", n)).
wxString Counted(long long count, const wxString& noun)
{
    return wxString::Format("%lld %s", count, noun);
}

wxString NewestBackupQuestion(const backup::ListedBackup& newest)
{
    return wxString::Format(_("The newest backup is of %s. Restore it?"), DescribeBackup(newest));
}

} // namespace

wxString DescribeBackup(const backup::ListedBackup& backup)
{
    if (!backup.summary)
        // TRANSLATORS: %s is the time the backup was taken.
        return wxString::Format(_("%s: cannot be read"), TimeText(backup.takenAt));
    const backup::BackupSummary& summary = *backup.summary;
    // TRANSLATORS: the time a backup was taken, then the counts of rated
    // words, reviews and deletions it holds.
    return wxString::Format(_("%s: %s, %s, %s"), TimeText(backup.takenAt),
                            Counted(summary.ratedWords, wxPLURAL("rated word", "rated words", summary.ratedWords)),
                            Counted(summary.reviews, wxPLURAL("review", "reviews", summary.reviews)),
                            Counted(summary.deletions, wxPLURAL("deletion", "deletions", summary.deletions)));
}

BackupFace::BackupFace(StudyHost& studyHost) : host(studyHost)
{
    wxFrame& frame = host.Frame();
    databasePath = host.Database().Path();
    settings = backup::ReadBackupSettings(host.Database());
    frame.Bind(wxEVT_TOOL, &BackupFace::OnRestore, this, XRCID("trestore"));
    frame.Bind(wxEVT_TOOL, &BackupFace::OnExport, this, XRCID("texport"));
    frame.Bind(wxEVT_MENU, &BackupFace::OnWeights, this, XRCID("key_fsrs_weights"));
    host.Keys().Add({{wxACCEL_CTRL | wxACCEL_SHIFT, 'R', "trestore"},
                     {wxACCEL_CTRL, 'e', "texport"},
                     {wxACCEL_CTRL | wxACCEL_SHIFT, 'W', "key_fsrs_weights"}});
    frame.Bind(wxEVT_CLOSE_WINDOW, &BackupFace::OnClose, this);
    timer.SetOwner(&frame);
    frame.Bind(wxEVT_TIMER, &BackupFace::OnTimer, this, timer.GetId());
    if (!host.Database().IsReadOnly())
        timer.Start(settings.intervalMinutes * 60 * 1000);
    checkDelay.SetOwner(&frame);
    frame.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StartHealthCheck(); }, checkDelay.GetId());
    checkDelay.StartOnce(checkAfterStartMs);
}

BackupFace::~BackupFace()
{
    *alive = false;
    timer.Stop();
    checkDelay.Stop();
    if (healthCheck.joinable())
        healthCheck.join();
}

backup::WriteOptions BackupFace::Options(backup::IfUnchanged ifUnchanged) const
{
    backup::WriteOptions options;
    options.ifUnchanged = ifUnchanged;
    if (const char* pause = std::getenv(stepPauseVariable))
        options.pauseBetweenSteps = std::chrono::milliseconds(std::atol(pause));
    return options;
}

void BackupFace::StartBackgroundBackup()
{
    if (host.Database().IsReadOnly())
        return;
    // Everything by value: the thread has its own connection and may end
    // after the window (quit lets it go when it takes too long).
    writer.Start([path = databasePath, settings = settings, options = Options(backup::IfUnchanged::skip)] {
        try {
            backup::WriteBackup(path, settings, Now(), options);
        } catch (const StoreError& e) {
            LogBackupFault(e);
        }
    });
}

void BackupFace::WaitForBackgroundWork()
{
    if (checkDelay.IsRunning()) {
        checkDelay.Stop();
        StartHealthCheck();
    }
    writer.WaitFor(std::chrono::hours(1));
    if (healthCheck.joinable())
        healthCheck.join();
    wxTheApp->ProcessPendingEvents();
}

void BackupFace::OnTimer(wxTimerEvent&)
{
    StartBackgroundBackup();
}

void BackupFace::OnClose(wxCloseEvent& event)
{
    event.Skip();
    timer.Stop();
    if (!writer.WaitFor(quitWaitsForBackup)) {
        writer.Abandon();
        return;
    }
    if (host.Database().IsReadOnly())
        return;
    try {
        backup::WriteBackup(databasePath, settings, Now(), Options(backup::IfUnchanged::skip));
    } catch (const StoreError& e) {
        LogBackupFault(e);
    }
}

void BackupFace::StartHealthCheck()
{
    if (healthCheck.joinable())
        return;
    // quick_check reads the whole file, as long as a start-up on the full
    // dictionary; the window does not wait for it.
    healthCheck = std::thread([this, path = databasePath, alive = alive] {
        const std::optional<wxString> problem = backup::DatabaseProblem(path, backup::Check::quickCheck);
        if (problem && *alive)
            wxTheApp->CallAfter([this, alive, text = *problem] {
                if (*alive)
                    OfferBackupFor(text);
            });
    });
}

void BackupFace::OfferBackupFor(const wxString& problem)
{
    const std::optional<backup::ListedBackup> newest = backup::NewestGoodBackup(settings.folder);
    if (!newest) {
        ShowError(&host.Frame(), problem + "\n\n" +
                                     wxString::Format(_("There is no backup to restore in \"%s\"."), settings.folder));
        return;
    }
    if (AskQuestion(&host.Frame(), problem + "\n\n" + NewestBackupQuestion(*newest), _("&Restore the backup"),
                    _("&Go on without")))
        RequestRestore(newest->path);
}

void BackupFace::OnRestore(wxCommandEvent&)
{
    host.Guarded([this] {
        const std::vector<backup::ListedBackup> backups = backup::ListBackups(settings.folder);
        if (backups.empty()) {
            ShowInformation(&host.Frame(),
                            wxString::Format(wxPLURAL("There are no backups yet in \"%s\". The program makes one at "
                                                      "quit and every %d minute while you study.",
                                                      "There are no backups yet in \"%s\". The program makes one at "
                                                      "quit and every %d minutes while you study.",
                                                      settings.intervalMinutes),
                                             settings.folder, settings.intervalMinutes));
            return;
        }
        wxArrayString lines;
        for (const backup::ListedBackup& listed : backups)
            lines.Add(DescribeBackup(listed));
        wxSingleChoiceDialog choice(&host.Frame(),
                                    _("Choose the backup to restore. The word database as it is now is kept as a backup first."),
                                    _("Restore a backup"), lines);
        if (choice.ShowModal() != wxID_OK)
            return;
        const backup::ListedBackup& chosen = backups.at(static_cast<std::size_t>(choice.GetSelection()));
        if (!chosen.summary) {
            ShowError(&host.Frame(), chosen.problem);
            return;
        }
        if (!host.Database().IsReadOnly()) {
            backup::WriteOptions options = Options(backup::IfUnchanged::writeAnyway);
            // The rotation could take the chosen backup away.
            options.rotate = backup::Rotate::no;
            backup::WriteBackup(databasePath, settings, Now(), options);
        }
        RequestRestore(chosen.path);
    });
}

void BackupFace::OnExport(wxCommandEvent&)
{
    wxFileDialog dialog(&host.Frame(), _("Export progress"), wxFileName(databasePath).GetPath(), "vokabo-progress.tsv",
                        _("Tab-separated values (*.tsv)|*.tsv"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // From its folder and name: GTK's chooser gives its whole path only
    // while it is realised, which a dialog answered without being shown
    // (the GUI tests) never is.
    const wxString progressPath = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    wxFileName logName(progressPath);
    logName.SetName(logName.GetName() + "-review-log");
    logName.SetExt("csv");
    const wxString logPath = logName.GetFullPath();
    host.Guarded([&] {
        std::ofstream progress(progressPath.fn_str(), std::ios::binary | std::ios::trunc);
        std::ofstream log(logPath.fn_str(), std::ios::binary | std::ios::trunc);
        const backup::ExportCounts words = backup::ExportProgressTsv(host.Database(), progress);
        const backup::ExportCounts reviews = backup::ExportReviewLogCsv(host.Database(), log);
        progress.close();
        log.close();
        if (!progress || !log) {
            ShowError(&host.Frame(),
                      wxString::Format(_("The export cannot be written to \"%s\": the folder may be read-only or the disk full."),
                                       progress ? logPath : progressPath));
            return;
        }
        // TRANSLATORS: the counts of words and deletions, the progress file,
        // the count of reviews, the review log's file.
        ShowInformation(&host.Frame(),
                        wxString::Format(_("Exported %s and %s to \"%s\", and %s to \"%s\"."),
                                         Counted(words.words, wxPLURAL("rated or viewed word", "rated or viewed words",
                                                                       words.words)),
                                         Counted(words.deletions, wxPLURAL("deletion", "deletions", words.deletions)),
                                         progressPath,
                                         Counted(reviews.reviews, wxPLURAL("review", "reviews", reviews.reviews)),
                                         logPath));
    });
}

void BackupFace::OnWeights(wxCommandEvent&)
{
    host.Guarded([this] {
        const std::optional<review::FsrsWeights> current = review::ReadCustomWeights(host.Database());
        wxTextEntryDialog dialog(&host.Frame(),
                                 _("Your own FSRS-5 weights: 19 numbers, w0 to w18, as the FSRS optimizer prints them "
                                   "(for example fitted on the exported review log). Empty: the published defaults."),
                                 _("Memory model weights"),
                                 current ? review::FsrsWeightsText(*current) : wxString());
        if (dialog.ShowModal() != wxID_OK)
            return;
        const review::WeightsCheck check = review::WriteCustomWeights(host.Database(), dialog.GetValue());
        if (!check.weights) {
            ShowError(&host.Frame(), check.problem + " " + _("The weights in use stay as they were."));
            return;
        }
        host.GradingChanged();
    });
}

RestoreOutcome RestoreBackupWithProgress(wxWindow* parent, const wxString& databasePath, const wxString& backupPath)
{
    const backup::RestorePlan plan =
        backup::PlanRestore(wxStandardPaths::Get().GetExecutablePath(), databasePath, backupPath);
    if (const wxString obstacle = backup::RestoreObstacle(plan); !obstacle.empty())
        return RestoreOutcome{false, obstacle};
    if (wxFileExists(plan.staging))
        wxRemoveFile(plan.staging);

    std::atomic<bool> done{false};
    backup::ImporterRun run;
    std::thread importer([&] {
        run = backup::RunImporter(backup::ImporterCommand(plan));
        done = true;
    });
    {
        wxProgressDialog progress(_("Restoring a backup"),
                                  wxString::Format(_("Building the word tables from %s and carrying the backup in..."),
                                                   plan.dictionary),
                                  100, parent, wxPD_APP_MODAL | wxPD_ELAPSED_TIME);
        while (!done) {
            progress.Pulse();
            wxMilliSleep(40);
        }
    }
    importer.join();
    if (run.exitStatus != 0) {
        if (wxFileExists(plan.staging))
            wxRemoveFile(plan.staging);
        return RestoreOutcome{false, _("The backup could not be restored; the word database was not changed.") +
                                         "\n\n" + wxString::FromUTF8(run.errors).Trim()};
    }
    try {
        const wxString keptAside = backup::PutRestoredInPlace(plan, Now());
        const std::optional<std::time_t> when = backup::BackupTime(wxFileName(backupPath).GetFullName());
        const wxString restored = when ? wxString::Format(_("The backup of %s is restored."), TimeText(*when))
                                       : _("The backup is restored.");
        return RestoreOutcome{true, restored + "\n\n" + backup::CarriedSummary(run.output) + "\n\n" +
                                        wxString::Format(_("The file in place before is kept as \"%s\"."), keptAside)};
    } catch (const StoreError& e) {
        return RestoreOutcome{false, e.Message()};
    }
}

void RestoreAndReport(const wxString& databasePath, const wxString& backupPath)
{
    const RestoreOutcome outcome = RestoreBackupWithProgress(nullptr, databasePath, backupPath);
    if (outcome.restored)
        ShowInformation(nullptr, outcome.message);
    else
        ShowError(nullptr, outcome.message);
}

bool OfferNewestBackupIfUnreadable(const wxString& databasePath)
{
    const std::optional<wxString> problem = backup::DatabaseProblem(databasePath, backup::Check::openOnly);
    if (!problem)
        return true;
    // The folder setting is in the file that cannot be read: the backups
    // are looked for where they go by default.
    const std::optional<backup::ListedBackup> newest =
        backup::NewestGoodBackup(backup::DefaultBackupFolder(databasePath));
    if (!newest)
        return true;
    if (!AskQuestion(nullptr, *problem + "\n\n" + NewestBackupQuestion(*newest), _("&Restore the backup"), _("&Quit")))
        return false;
    RestoreAndReport(databasePath, newest->path);
    return true;
}
