// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window: preferences, the tips dialog, the restored
// deck, the keys, and every database fault that can meet it.
#include "GuiTest.h"

#include "app/LayoutFiles.h"
#include "tests/support/ReadOnlyFile.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/splash.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace {

using namespace fixture;


// Answers the tips dialog, leaving its "show at start-up" box as asked.
class ExpectTips : public wxModalExpectation {
public:
    explicit ExpectTips(bool keepShowing) : keepShowing(keepShowing) {}
    // Mutable because Invoke is const yet has to record what it met. A test that wants these
    // values passes a named object to wxTEST_DIALOG and reads them once the macro is done.
    mutable bool seen = false;
    mutable wxString tip;

    // Called in place of showing the dialog. Only direct children are searched, so a check box or
    // text control nested in a panel would be passed over.
    int Invoke(wxDialog* dialog) const override
    {
        seen = true;
        for (wxWindow* child : dialog->GetChildren()) {
            // SetValue sends no check box event, so the choice reaches the program only if it
            // reads the box after the dialog ends.
            if (auto* box = dynamic_cast<wxCheckBox*>(child))
                box->SetValue(keepShowing);
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                tip = text->GetValue();
        }
        // Becomes the result of ShowModal, as if the dialog had been closed by hand.
        return wxID_CLOSE;
    }

protected:
    wxString GetDefaultDescription() const override { return "the tips dialog"; }

private:
    bool keepShowing;
};

// Destroy on a top-level window only queues it for deletion and leaves it in wxTopLevelWindows for
// now, so the list can be walked while its windows are destroyed.
void DestroySplashScreens()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (dynamic_cast<wxSplashScreen*>(window))
            window->Destroy();
    }
}

bool SplashShown()
{
    for (wxWindow* window : wxTopLevelWindows) {
        // A destroyed splash stays in the list until the queue is emptied, so one that is already
        // scheduled counts as gone.
        if (dynamic_cast<wxSplashScreen*>(window) && !wxTheApp->IsScheduledForDestruction(window))
            return true;
    }
    return false;
}

class StartupTest : public GuiTest {};

} // namespace

// Row 1 of pref asks for the splash and row 2 for the tips. Starting from 1 and 0, one start has
// to leave 0 and 1, with the tips already shown in that same start.
TEST_F(StartupTest, FirstRunShowsSplashThenTipsAndLeavesTipsOnWhenTheBoxStaysTicked)
{
    WriteDatabase({school});
    FixtureDatabase(DbPath()).Sql("UPDATE pref SET pref = 1 WHERE id = 1");
    ExpectTips tips(true);
    wxTEST_DIALOG(ASSERT_NE(Open(), nullptr), tips);
    EXPECT_TRUE(tips.seen);
    EXPECT_TRUE(SplashShown());
    DestroySplashScreens();
    EXPECT_EQ(QueryInt(DbPath(), "SELECT pref FROM pref WHERE id = 1"), 0);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT pref FROM pref WHERE id = 2"), 1);
}

// The first tip shown is the one on the third line of the tips file (its
// first two lines are comments).
TEST_F(StartupTest, TipsDialogShowsTheTipOnTheThirdLineOfTheTipsFile)
{
    WriteDatabase({school});
    // Row 1 is left alone, so the tips come up without a splash before them.
    FixtureDatabase(DbPath()).Sql("UPDATE pref SET pref = 1 WHERE id = 2");
    wxTextFile tips(Folder() + "/tips.txt");
    ASSERT_TRUE(tips.Open());
    ASSERT_GE(tips.GetLineCount(), 3u);
    ExpectTips dialog(true);
    wxTEST_DIALOG(ASSERT_NE(Open(), nullptr), dialog);
    // GetLine counts from 0, so index 2 is the third line. The line count is asserted first
    // because a shorter file has no such line.
    EXPECT_EQ(dialog.tip, tips.GetLine(2));
}

// The splash preference is cleared and the tips switched on in one change:
// when the second write fails, the first is taken back and start-up says so.
TEST_F(StartupTest, FirstRunPreferencesThatFailPartWayAreBothLeftAsTheyWere)
{
    WriteDatabase({school});
    {
        FixtureDatabase db(DbPath());
        db.Sql("UPDATE pref SET pref = 1 WHERE id = 1");
        // The trigger lets the update of row 1 through and refuses that of row 2. ABORT undoes
        // just the failing statement, so row 1 goes back to 1 only if both updates share a
        // transaction that is rolled back.
        db.Sql("CREATE TRIGGER refuse BEFORE UPDATE ON pref WHEN new.id = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // Without the image no splash window is made, so this failed start leaves none behind.
    wxRemoveFile(Folder() + "/splash.png");
    wxTEST_DIALOG(EXPECT_EQ(Open(), nullptr), ExpectMessage({"dict.sqlite", "refused"}));
    EXPECT_EQ(QueryInt(DbPath(), "SELECT pref FROM pref WHERE id = 1"), 1);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT pref FROM pref WHERE id = 2"), 0);
}

TEST_F(StartupTest, UntickingTheTipsBoxSwitchesTipsOffForTheNextStart)
{
    WriteDatabase({school});
    FixtureDatabase(DbPath()).Sql("UPDATE pref SET pref = 1 WHERE id = 2");
    ExpectTips tips(false);
    wxTEST_DIALOG(ASSERT_NE(Open(), nullptr), tips);
    EXPECT_FALSE(SplashShown());
    // The box was left unticked, so row 2 goes from 1 to 0. With row 1 at 0 as well, the second
    // start has nothing to show.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT pref FROM pref WHERE id = 2"), 0);
    CloseWindow();
    // Neither splash nor tips now: an unexpected dialog would fail the test.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(SplashShown());
}

TEST_F(StartupTest, SplashImageThatFailsToLoadShowsNoSplashButStillCountsAsShown)
{
    WriteDatabase({school});
    FixtureDatabase(DbPath()).Sql("UPDATE pref SET pref = 1 WHERE id = 1");
    wxRemoveFile(Folder() + "/splash.png");
    wxTEST_DIALOG(ASSERT_NE(Open(), nullptr), ExpectTips(true));
    EXPECT_FALSE(SplashShown());
    // A missing image changes nothing in the preferences: they end at 0 and 1, just as after a
    // splash that was shown.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT pref FROM pref WHERE id = 1"), 0);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT pref FROM pref WHERE id = 2"), 1);
}

TEST_F(StartupTest, MissingPreferenceAndQuitStateRowsMeanNoSplashNoTipsNoDeck)
{
    WriteDatabase({school});
    {
        FixtureDatabase db(DbPath());
        // The rows go but the tables stay. An absent row reads as "off", while an absent table
        // stops start-up, as DatabaseWithoutTheWordTablesIsReported checks.
        db.Sql("DELETE FROM pref");
        db.Sql("DELETE FROM quitstate");
    }
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(SplashShown());
    EXPECT_TRUE(frame->DeckQuery().empty());
    EXPECT_FALSE(Control("ID_NEXT")->IsEnabled());
    // Every study handler is harmless before the first deck.
    for (const char* control : {"ID_NEXT", "ID_PREVIOUS", "ID_BUTTON1", "ID_BUTTON4", "ID_BUTTON5"})
        Click(control);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE nbview > 0 OR frequency_id > 0"), 0);
    // The one word is still there, so none of the five clicks deleted it.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main"), 1);
}

TEST_F(StartupTest, SavedCategoryIsRestoredWithoutRunningTheChoiceHandler)
{
    // The sample words, the saved position 0 and the saved category the
    // index of "Ichidan verb".
    CopySampleDatabase();
    FixtureDatabase(DbPath()).Sql("UPDATE quitstate SET quitstate = 0 WHERE id = 2");
    ASSERT_NE(Open(), nullptr);
    // The index can be looked up only in an open window, hence a first start that serves no other
    // purpose.
    const int ichidan = CategoryIndex(frame, "Ichidan verb");
    // A miss, -1, or the first item, 0, would be poor proof that a saved choice was restored.
    ASSERT_GT(ichidan, 0);
    CloseWindow();
    // Written with the window closed, so that a place saved on closing cannot replace it.
    FixtureDatabase(DbPath()).Sql(wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 1", ichidan));
    // Taken after the first start, so views counted there do not disturb the comparison.
    const int viewsBefore = QueryInt(DbPath(), "SELECT sum(nbview) FROM main");

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(dynamic_cast<wxChoice*>(Control("ID_CHOICE1"))->GetSelection(), ichidan);
    EXPECT_EQ(frame->DeckQuery(), "SELECT main_id FROM category WHERE category = '&v1;' ORDER BY main_id");
    EXPECT_EQ(Label("ID_STATICTEXT4"), "of");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "2");
    // The label counts from 1 and the saved position from 0, so position 0 of the two words reads
    // "1 of 2".
    EXPECT_EQ(Label("ID_STATICTEXT1"), "1");
    EXPECT_EQ(frame->CurrentWordId(), 14u);
    // The handler would have counted a view; restoring does not.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT sum(nbview) FROM main"), viewsBefore);
    EXPECT_TRUE(Control("ID_NEXT")->IsEnabled());
    EXPECT_TRUE(Control("ID_CHOICE3")->IsEnabled());
}

TEST_F(StartupTest, SavedCategoryIndexTheChoiceLacksRestoresNothing)
{
    // Index 54, after the 54 part-of-speech items, is the review deck.
    for (int saved : {-1, 55, 1000}) {
        SCOPED_TRACE(saved);
        // The file of the pass before is removed so that each saved value starts from a newly
        // written database.
        if (wxFileExists(DbPath()))
            wxRemoveFile(DbPath());
        WriteDatabase({school}, saved);
        ASSERT_NE(Open(), nullptr);
        EXPECT_TRUE(frame->DeckQuery().empty());
        EXPECT_FALSE(Control("ID_NEXT")->IsEnabled());
        CloseWindow();
    }
}

// The focus is put on controls that use some of these keys themselves: an arrow pressed in a
// choice would normally change its selection. The keys have to reach the window's handlers all the
// same.
TEST_F(StartupTest, EachKeyReachesItsHandlerOnceWhereverTheFocusIs)
{
    WriteDatabase({school, teacher, {4, {"写真"}, {"しゃしん"}, {"photo"}, {"&n;"}}});
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    wxUIActionSimulator keyboard;
    for (const char* focus : {"ID_HTMLWINDOW1", "ID_CHOICE1", "ID_CHECKBOX3", "ID_NEXT"}) {
        SCOPED_TRACE(focus);
        Control(focus)->SetFocus();
        Yield();
        const int position = frame->DeckPosition();
        const int views = QueryInt(DbPath(), "SELECT sum(nbview) FROM main");
        keyboard.Char(WXK_RIGHT);
        Yield();
        // The deck has three words, so the position wraps from 2 to 0. The left arrow then undoes
        // the step, and the next focus starts from the same word.
        EXPECT_EQ(frame->DeckPosition(), (position + 1) % 3);
        // Exactly one more view: a key handled both by the focused control and by the window would
        // add two.
        EXPECT_EQ(QueryInt(DbPath(), "SELECT sum(nbview) FROM main"), views + 1);
        keyboard.Char(WXK_LEFT);
        Yield();
        EXPECT_EQ(frame->DeckPosition(), position);
        for (int rating = 1; rating <= 4; ++rating) {
            // Adding the rating to '0' gives the digit keys '1' to '4'. The word's id is read
            // after the key, so a rating that moved to another word would show up as a wrong
            // value.
            keyboard.Char('0' + rating);
            Yield();
            EXPECT_EQ(QueryInt(DbPath(), wxString::Format("SELECT frequency_id FROM main WHERE id = %u",
                                                            frame->CurrentWordId())),
                      rating);
        }
    }
    // Noted before the deletion, because afterwards another word is on display.
    const std::uint32_t shown = frame->CurrentWordId();
    keyboard.Char(WXK_DELETE);
    Yield();
    EXPECT_EQ(QueryInt(DbPath(), wxString::Format("SELECT count(*) FROM main WHERE id = %u", shown)), 0);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main"), 2);

    frame->SetFocus();
    keyboard.Char('q', wxMOD_CONTROL);
    Yield();
    // Ctrl+Q saved the place and closed the window.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT quitstate FROM quitstate WHERE id = 1"), 0);
    // Both checks compare the pointer without following it, so they also work if the window has
    // already been deleted.
    EXPECT_FALSE(wxTopLevelWindows.Find(frame) != nullptr && !wxTheApp->IsScheduledForDestruction(frame));
    frame = nullptr;
}

// Database faults at start-up: one clear message naming the file and the
// problem, no window, and nothing created or changed.
TEST_F(StartupTest, MissingDatabaseIsReportedAndNotCreated)
{
    // No database is written in this test. SQLite creates an absent file when it is opened with
    // its usual flags, so the absence has to be noticed before that.
    ExpectMessage message({"dict.sqlite", "not found"});
    wxTEST_DIALOG(EXPECT_EQ(Open(), nullptr), message);
    EXPECT_FALSE(wxFileExists(DbPath()));
}

TEST_F(StartupTest, FileThatIsNotADatabaseIsReported)
{
    {
        // The inner block closes the file, so the text is on disk before the program opens it.
        wxFile text(DbPath(), wxFile::write);
        text.Write("These are not the words you are looking for.\n");
    }
    wxTEST_DIALOG(EXPECT_EQ(Open(), nullptr), ExpectMessage({"dict.sqlite", "not a database"}));
}

TEST_F(StartupTest, DatabaseWithoutTheWordTablesIsReported)
{
    WriteDatabase({school});
    FixtureDatabase(DbPath()).Sql("DROP TABLE pref");
    wxTEST_DIALOG(EXPECT_EQ(Open(), nullptr), ExpectMessage({"dict.sqlite", "pref"}));
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main"), 1);
}

TEST_F(StartupTest, ReadOnlyDatabaseIsStudiedButRatingsAreRefusedWithAMessage)
{
    WriteDatabase({school, teacher});
    // Named so that it lives to the end of the test; a temporary would be gone before the window
    // opens.
    const ReadOnlyFile readOnly(DbPath().utf8_string());
    // File permissions do not bind some users, root for one, and then there is nothing to test.
    if (!readOnly.Holds())
        GTEST_SKIP() << "the file cannot be made read-only here";
    wxTEST_DIALOG(ASSERT_NE(Open(), nullptr), ExpectMessage({"read-only"}));
    EXPECT_EQ(frame->CurrentWordId(), 2u);
    // Moving on normally counts a view. Here the step still works, and without a message, although
    // the view cannot be stored.
    Click("ID_NEXT");
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    wxTEST_DIALOG(Click("ID_BUTTON2"), ExpectMessage({"read-only"}));
    EXPECT_EQ(QueryInt(DbPath(), "SELECT frequency_id FROM main WHERE id = 3"), 0);
}

TEST_F(StartupTest, DatabaseLockedByAnotherProgramIsReportedAfterWaiting)
{
    WriteDatabase({school});
    wxSQLite3Database other;
    other.Open(DbPath());
    other.ExecuteUpdate("PRAGMA locking_mode = EXCLUSIVE");
    // An exclusive transaction takes its lock at once and, with a rollback journal, keeps readers
    // out too, so start-up cannot even read the preferences.
    other.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
    other.ExecuteUpdate("UPDATE main SET nbview = 7");
    wxTEST_DIALOG(EXPECT_EQ(Open(), nullptr), ExpectMessage({"dict.sqlite", "locked"}));
    other.Rollback();
    // In exclusive locking mode the lock outlasts the transaction, so the connection has to be
    // closed before the query below can read the file.
    other.Close();
    EXPECT_EQ(QueryInt(DbPath(), "SELECT nbview FROM main"), 0);
}

TEST_F(StartupTest, LayoutWithoutTheMainWindowObjectOrAControlIsReported)
{
    WriteDatabase({school});
    const wxString layout = Folder() + "/broken.xrc";
    struct Case {
        const char* xrc;
        // Pieces of text that must all appear in the one message. The second layout lacks several
        // controls, and two of them are looked for, so stopping at the first missing control would
        // not do.
        std::vector<wxString> message;
    } cases[] = {
        {"<resource><object class=\"wxFrame\" name=\"other\"/></resource>", {"mainApp.xrc", "\"mainApp\""}},
        {"<resource><object class=\"wxFrame\" name=\"mainApp\"><object class=\"wxPanel\" name=\"ID_PANEL1\">"
         "<object class=\"wxChoice\" name=\"ID_CHOICE1\"/></object></object></resource>",
         {"mainApp.xrc", "ID_NEXT", "ID_HTMLWINDOW1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xrc);
        {
            wxFile file(layout, wxFile::write);
            file.Write(wxString(c.xrc));
        }
        // Set hands back the resource in use before, which is kept and put back below. The second
        // Set returns the test's own resource, and that one is deleted.
        wxXmlResource* real = wxXmlResource::Set(new wxXmlResource);
        wxXmlResource::Get()->InitAllHandlers();
        ASSERT_TRUE(wxXmlResource::Get()->Load(layout));
        wxTEST_DIALOG(EXPECT_EQ(Open(), nullptr), ExpectMessage(c.message));
        delete wxXmlResource::Set(real);
    }
}

TEST_F(StartupTest, MissingOrBrokenLayoutFileStopsStartUpBeforeTheDatabaseIsTouched)
{
    const char* files[] = {"mainApp.xrc", "helpFrame.xrc", "GanaFrame.xrc", "NihongoFrame.xrc", "studyText.xrc"};
    for (const char* missing : files) {
        for (bool brokenInstead : {false, true}) {
            SCOPED_TRACE(wxString::Format("%s %s", missing, brokenInstead ? "broken" : "missing"));
            for (const char* name : files) {
                // The pass before may have left this file broken or whole. Removing it first means
                // the "missing" case really has no file.
                if (wxFileExists(Folder() + "/" + name))
                    wxRemoveFile(Folder() + "/" + name);
                if (wxString(name) != missing)
                    wxCopyFile(wxString(VOKABO_SOURCE_DIR) + "/resources/" + name, Folder() + "/" + name);
                else if (brokenInstead)
                    wxFile(Folder() + "/" + name, wxFile::write).Write("<resource><object");
            }
            // A new resource for each pass, so that a layout loaded earlier cannot stand in for
            // the missing one.
            wxXmlResource* real = wxXmlResource::Set(new wxXmlResource);
            wxXmlResource::Get()->InitAllHandlers();
            wxTEST_DIALOG(EXPECT_FALSE(LoadLayoutFiles()), ExpectMessage({missing}));
            delete wxXmlResource::Set(real);
            // The test writes no database, so a file here could only have come from the program.
            EXPECT_FALSE(wxFileExists(DbPath()));
        }
    }
}

// The program's message names the broken file; the parser's own error,
// logged, would show at the next idle time as a second, vaguer window.
TEST_F(StartupTest, BrokenLayoutFileLogsNothingBesideTheMessageNamingIt)
{
    class Collected : public wxLog {
    public:
        std::vector<wxString> lines;

    protected:
        // The level is ignored, so a warning or a debug line counts as much as an error.
        void DoLogTextAtLevel(wxLogLevel, const wxString& line) override { lines.push_back(line); }
    };
    const char* files[] = {"mainApp.xrc", "helpFrame.xrc", "GanaFrame.xrc", "NihongoFrame.xrc", "studyText.xrc"};
    for (const char* broken : files) {
        SCOPED_TRACE(broken);
        for (const char* name : files) {
            if (wxFileExists(Folder() + "/" + name))
                wxRemoveFile(Folder() + "/" + name);
            if (wxString(name) != broken)
                wxCopyFile(wxString(VOKABO_SOURCE_DIR) + "/resources/" + name, Folder() + "/" + name);
            else
                wxFile(Folder() + "/" + name, wxFile::write).Write("<resource><object");
        }
        wxXmlResource* real = wxXmlResource::Set(new wxXmlResource);
        wxXmlResource::Get()->InitAllHandlers();
        auto collected = std::make_unique<Collected>();
        // The log does not own its target. The former one has to be put back before collected is
        // destroyed at the end of the pass, or logging would go to a deleted object.
        wxLog* before = wxLog::SetActiveTarget(collected.get());
        wxTEST_DIALOG(EXPECT_FALSE(LoadLayoutFiles()), ExpectMessage({broken}));
        // Whatever was logged reaches the target here, as at idle time.
        wxLog::FlushActive();
        wxLog::SetActiveTarget(before);
        delete wxXmlResource::Set(real);
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(collected->lines.empty()) << collected->lines.front();
    }
}

TEST_F(StartupTest, DatabaseDeletedWhileOpenRefusesEveryChangeWithAMessage)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    // Where an open file can be removed, the connection goes on working on the unlinked file, and
    // without a check changes would seem to succeed and then be lost.
    ASSERT_TRUE(wxRemoveFile(DbPath()));
    wxTEST_DIALOG(Click("ID_BUTTON2"), ExpectMessage({"dict.sqlite", "deleted or replaced"}));
    // Moving on counts a view, so it is a change too and is refused as a whole: the position stays
    // 0 and the label 1.
    wxTEST_DIALOG(Click("ID_NEXT"), ExpectMessage({"deleted or replaced"}));
    EXPECT_EQ(frame->DeckPosition(), 0);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "1");
    EXPECT_FALSE(wxFileExists(DbPath()));
}
