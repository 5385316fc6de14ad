// SPDX-License-Identifier: GPL-3.0-or-later
// The backup face on the real window: quit leaves a backup, "Export"
// writes its two files, "Restore" lists the backups and, after keeping the
// file as it is, asks the application for the restore; a file that fails
// its check at start brings the offer of the newest backup; Ctrl+Shift+W
// refuses a set of weights that is not FSRS-5's, with a message.
#include "GuiTest.h"

#include "backup/BackupFile.h"
#include "backup/Restore.h"
#include "mainwindow/StudyFaces.h"
#include "review/FsrsWeights.h"
#include "ui/RestoreRequest.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textdlg.h>

#include <fstream>
#include <string>

// Each test writes a database, opens the main window on it, runs a command by its tool, and then
// reads the outcome from the backup folder, the exported files, the database or the recorded
// restore requests. The two wxExpectModal specialisations stand in for the user: they fill in a
// dialog and answer OK, so that wxTEST_DIALOG can run a command to its end. BackupGuiTest binds
// itself to the restore event on the application and keeps the path each event carries, so a test
// sees which file was asked for while its own handler restores nothing.
template <>
class wxExpectModal<wxSingleChoiceDialog> : public wxExpectModalBase<wxSingleChoiceDialog> {
public:
    // The choice is an index into the dialog's list, counted from 0.
    explicit wxExpectModal(int choice) : choice(choice) {}
protected:
    int OnInvoked(wxSingleChoiceDialog* dialog) const override
    {
        dialog->SetSelection(choice);
        return wxID_OK;
    }

private:
    int choice;
};

// The text is put into the dialog before OK is returned, so the command that opened it reads the
// text as if it had been typed.
template <>
class wxExpectModal<wxTextEntryDialog> : public wxExpectModalBase<wxTextEntryDialog> {
public:
    explicit wxExpectModal(wxString text) : text(std::move(text)) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        dialog->SetValue(text);
        return wxID_OK;
    }

private:
    wxString text;
};

namespace {

using namespace fixture;

class BackupGuiTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        wxTheApp->Bind(vokaboEVT_RESTORE_BACKUP, &BackupGuiTest::OnRestoreRequest, this);
    }
    void TearDown() override
    {
        // The application outlives each test's fixture object; a handler left bound would be
        // called on a destroyed object by the next restore request.
        wxTheApp->Unbind(vokaboEVT_RESTORE_BACKUP, &BackupGuiTest::OnRestoreRequest, this);
        GuiTest::TearDown();
    }
    void OnRestoreRequest(wxCommandEvent& event) { restoreRequests.push_back(event.GetString()); }

    wxString BackupFolder() const { return Folder() + "/backups"; }
    // The newest backup comes first, which the tests below rely on when they read backups[0].
    std::vector<backup::ListedBackup> Backups() const { return backup::ListBackups(BackupFolder()); }

    std::vector<wxString> restoreRequests;
};

TEST_F(BackupGuiTest, QuitLeavesABackupHoldingTheRatings)
{
    WriteDatabase({school, teacher, today});
    ASSERT_NE(Open(), nullptr);
    Click("ID_BUTTON2");
    Tool("tquit");
    // Quitting closes the window, so the fixture's pointer is cleared before Yield lets pending
    // events, a deferred destruction among them, run.
    frame = nullptr;
    Yield();
    const std::vector<backup::ListedBackup> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    ASSERT_TRUE(backups[0].summary);
    EXPECT_EQ(backups[0].summary->ratedWords, 1);
    // Read from the backup, not from the working file: button 2 must have reached the copy as
    // frequency_id 2.
    EXPECT_EQ(QueryInt(backups[0].path, "SELECT frequency_id FROM main WHERE id = 2"), 2);
}

TEST_F(BackupGuiTest, ExportWritesTheProgressAndTheReviewLogBesideEachOther)
{
    WriteDatabase({school, teacher, Rated(today, 3)});
    ASSERT_NE(Open(), nullptr);
    const wxString progress = Folder() + "/mine.tsv";
    ExpectMessage done({"Exported 1 rated or viewed word and 0 deletions", "mine.tsv", "0 reviews",
                        "mine-review-log.csv"});
    // The dialogs are answered in the order given: first the file dialog with the path, then the
    // closing message.
    wxTEST_DIALOG(Tool("texport"), wxExpectModal<wxFileDialog>(progress), done);
    std::ifstream tsv(progress.fn_str()), csv((Folder() + "/mine-review-log.csv").fn_str());
    std::string header, row;
    std::getline(tsv, header);
    // One row follows the header because only today carries a rating; the two tabs in a row
    // enclose its empty deleted_at.
    std::getline(tsv, row);
    EXPECT_EQ(header, "entry\twritten_forms\treadings\trating\tviews\tdeleted_at\tglosses");
    EXPECT_EQ(row, "4\t今日\tきょう\t3\t0\t\ttoday");
    std::getline(csv, header);
    EXPECT_EQ(header, "card_id,review_time,review_rating,review_state,review_duration");
}

TEST_F(BackupGuiTest, RestoreKeepsTheFileAsABackupThenAsksForTheChosenOne)
{
    WriteDatabase({school, Rated(teacher, 4), today});
    backup::BackupSettings settings;
    settings.folder = BackupFolder();
    // Dated a day back (86400 seconds), so that it sorts behind the backup the restore itself is
    // about to make.
    const wxString older = backup::WriteBackup(DbPath(), settings, std::time(nullptr) - 86400).path;
    ASSERT_NE(Open(), nullptr);
    Click("ID_BUTTON1");
    // Index 0 is the older backup here because the copy of the present file is not in the list yet
    // when the dialog opens.
    wxExpectModal<wxSingleChoiceDialog> chooseTheOlder(0);
    wxTEST_DIALOG(Tool("trestore"), chooseTheOlder);
    Yield();
    const std::vector<backup::ListedBackup> backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    // The newer one is the file as it was when the restore was chosen.
    EXPECT_EQ(backups[0].summary->ratedWords, 2);
    EXPECT_EQ(restoreRequests, (std::vector<wxString>{older}));
}

TEST_F(BackupGuiTest, AFileThatFailsItsCheckAtStartBringsTheOfferOfTheNewestBackup)
{
    WriteDatabase({school, Rated(teacher, 4), today});
    backup::BackupSettings settings;
    settings.folder = BackupFolder();
    const wxString newest = backup::WriteBackup(DbPath(), settings, 1797681600).path;
    int rootPage = 0;
    {
        // Back to the rollback journal, so that every page is in the file.
        wxSQLite3Database file;
        file.Open(DbPath());
        file.ExecuteQuery("PRAGMA journal_mode = DELETE").NextRow();
        rootPage = file.ExecuteScalar("SELECT rootpage FROM sqlite_master WHERE name = 'review_log_by_grade'");
        file.Close();
    }
    {
        // The index's page garbled: the tables open, SQLite's check finds
        // the damage.
        wxFFile file(DbPath(), "r+b");
        // SQLite counts pages from 1, so page 5 would start at byte 4 * 4096 = 16384. The sum
        // holds for a page size of 4096 only.
        file.Seek((rootPage - 1) * 4096);
        const std::string garbage(200, '\xff');
        file.Write(garbage.data(), garbage.size());
    }
    // Makes sure the damage is of the kind the quick check finds; otherwise a missing offer below
    // would say nothing about the window.
    ASSERT_TRUE(backup::DatabaseProblem(DbPath(), backup::Check::quickCheck).has_value());
    ExpectMessage offer({"is damaged", "The newest backup is of", "1 rated word", "Restore it?"}, {}, wxID_YES);
    // The wait is inside the macro because the check runs in the background: the offer has to come
    // while its answer is still in place.
    wxTEST_DIALOG(
        {
            ASSERT_NE(Open(), nullptr);
            frame->Faces().backup.WaitForBackgroundWork();
        },
        offer);
    Yield();
    EXPECT_EQ(restoreRequests, (std::vector<wxString>{newest}));
}

TEST_F(BackupGuiTest, ASetOfWeightsThatIsNotFsrs5sIsRefusedWithAMessage)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    ExpectMessage refused({"FSRS-5 needs 19 weights, w0 to w18; this list has 3.", "stay as they were"});
    wxTEST_DIALOG(Tool("key_fsrs_weights"), wxExpectModal<wxTextEntryDialog>("1 2 3"), refused);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM setting WHERE name = 'review.fsrs_weights'"), 0);
    const wxString own = "0.5, 1.5, 4.25, 16, 7, 0.6, 1.5, 0.01, 1.5, 0.1, 1, 2, 0.1, 0.3, 2.2, 0.2, 3, 0.5, 0.6";
    // No message is listed after the text dialog, so a refusal of these 19 weights would fail the
    // test as an unexpected dialog.
    wxTEST_DIALOG(Tool("key_fsrs_weights"), wxExpectModal<wxTextEntryDialog>(own));
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM setting WHERE name = 'review.fsrs_weights'"), 1);
}

} // namespace
