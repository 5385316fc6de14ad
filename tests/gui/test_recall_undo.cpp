// SPDX-License-Identifier: GPL-3.0-or-later
// Recall mode and undo on the real main window: the question first, the
// answer on Space, Enter or Show answer, ratings only once it is shown, both
// directions kept across starts; Ctrl+Z taking back ratings and deletions,
// several steps deep, with every row of a deleted word back as it was.
#include "GuiTest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>

namespace {

// Each database in these tests lists school and then teacher first, so the deck runs 2, 3 and on
// by id: word 2 stands at position 0 and one step with Next reaches word 3.
const FixtureWord school{2, {L"学校"}, {L"がっこう"}, {L"school"}, {L"&n;"}};
// Two glosses, so that the tests can tell a question or a card holding both from one that stops at
// the first.
const FixtureWord teacher{3, {L"先生"}, {L"せんせい"}, {L"teacher", L"master"}, {L"&n;"}};
// Written in kana only: its question is its reading.
const FixtureWord kanaOnly{4, {}, {L"すし"}, {L"sushi"}, {L"&n;"}};
const FixtureWord photo{5, {L"写真"}, {L"しゃしん"}, {L"photo"}, {L"&n;"}, 3, 9};

// Helpers shared by the tests below. Ratings and view counts are read from the database file, not
// from the window, so a check on them covers what was written and not only what is displayed.
class RecallUndoTest : public GuiTest {
protected:
    // Index 1 asks with the English, any other index with the Japanese. Only the wanted item is
    // ticked: a radio item turns its partner off by itself.
    void PickDirection(int index)
    {
        // The two directions are radio items of the Study menu.
        Tick(index == 1 ? "ID_DIRECTION_ENGLISH" : "ID_DIRECTION_JAPANESE", true);
    }
    // A key pressed with the focus on the card, where the learner's keys
    // act (the search field keeps typed keys to itself).
    void Key(int code, int modifiers = wxMOD_NONE)
    {
        Control("ID_HTMLWINDOW1")->SetFocus();
        // The focus change has to be handled before the key is sent, since a simulated key goes to
        // whatever window has the focus at that moment.
        Yield();
        wxUIActionSimulator keyboard;
        keyboard.Char(code, modifiers);
        // The simulated key arrives as an ordinary event. Handling it here lets the caller check
        // its effect on the next line.
        Yield();
    }
    // The rating as stored in the file; 0 stands for a word without a rating.
    int Rating(std::uint32_t id)
    {
        return QueryInt(DbPath(), wxString::Format("SELECT frequency_id FROM main WHERE id = %u", id));
    }
    int Views(std::uint32_t id)
    {
        return QueryInt(DbPath(), wxString::Format("SELECT nbview FROM main WHERE id = %u", id));
    }
    bool Enabled(const char* xrcName) { return Control(xrcName)->IsEnabled(); }
    // The text of the whole card of a word, as the window shows it with
    // "Hide answer" off. Ticked again, the box hides the answer at once: an
    // answer shown before is shown again.
    wxString WholeCardText()
    {
        const bool hiding = Ticked("ID_HIDEANSWER");
        // The button is enabled only while an answer is hidden. It is disabled after a reveal and
        // also when "Hide answer" is off, so this value alone does not tell the two apart.
        const bool answerShown = !Enabled("ID_SHOWANSWER");
        Tick("ID_HIDEANSWER", false);
        const wxString text = PageText();
        Tick("ID_HIDEANSWER", hiding);
        // Both conditions are needed: with the box off from the start, answerShown is true as
        // well, yet there is nothing to reveal. After a reveal, the click leaves the card open, so
        // a caller can go on to rate it.
        if (hiding && answerShown)
            Click("ID_SHOWANSWER");
        return text;
    }
};

// Every row of the word tables (of one word, or of all) with its row id and
// each value as a literal that shows its type.
wxString WordRows(const wxString& dbPath, int word = 0)
{
    wxSQLite3Database db;
    // Read-only, as the window may have the same file open and taking a dump must not change what
    // is being compared.
    db.Open(dbPath, wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxString dump;
    // quote() writes text with quotation marks and a number without, so '3' and 3 give different
    // dumps. The order by row id makes two dumps of the same rows equal as strings.
    const char* const selects[] = {
        "SELECT rowid, quote(id), quote(frequency_id), quote(nbview) FROM main ORDER BY rowid",
        "SELECT rowid, quote(main_id), quote(kanji) FROM kanji ORDER BY rowid",
        "SELECT rowid, quote(main_id), quote(hirakata) FROM hirakata ORDER BY rowid",
        "SELECT rowid, quote(main_id), quote(english) FROM english ORDER BY rowid",
        "SELECT rowid, quote(main_id), quote(category) FROM category ORDER BY rowid",
    };
    for (const char* select : selects) {
        // Column 1 is the word's id in every table.
        wxSQLite3ResultSet rows = db.ExecuteQuery(
            word == 0 ? wxString(select)
                      : wxString::Format("SELECT * FROM (%s) WHERE %s = %d", select,
                                         wxString(select).Contains("quote(id)") ? "\"quote(id)\"" : "\"quote(main_id)\"",
                                         word));
        while (rows.NextRow()) {
            for (int column = 0; column < rows.GetColumnCount(); ++column)
                dump += rows.GetAsString(column) + " ";
            dump += "\n";
        }
    }
    db.Close();
    return dump;
}

// Gives -1 when the table does not exist, which keeps a file without it apart from one whose table
// is empty. A caller that accepts either tests for 0 or less.
int DeletedRecords(const wxString& dbPath)
{
    wxSQLite3Database db;
    db.Open(dbPath, wxEmptyString, WXSQLITE_OPEN_READONLY);
    const int count = db.TableExists("deleted_word") ? db.ExecuteScalar("SELECT count(*) FROM deleted_word") : -1;
    db.Close();
    return count;
}

TEST_F(RecallUndoTest, QuestionFirstThenTheWholeCardOnSpaceEnterOrShowAnswer)
{
    WriteDatabase({school, teacher, kanaOnly, photo});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_CHECKBOX3", true);
    // With this off the card stays after a rating, so the two ratings at the end of each pass
    // reach the same word.
    Tick("ID_NEXTAFTERGRADE", false);
    Tick("ID_HIDEANSWER", true);
    // The two Trim calls strip the white space at the end and at the start. Comparing for equality
    // then proves that the page holds the question and nothing else, which Contains could not.
    EXPECT_EQ(PageText().Trim().Trim(false), wxString(L"学校")) << "the card on display asks its question at once";
    EXPECT_TRUE(Enabled("ID_SHOWANSWER"));

    struct RevealCase {
        const char* name;
        std::function<void()> reveal;
    };
    const RevealCase reveals[] = {
        {"Space", [this] { Key(' '); }},
        {"Enter", [this] { Key(WXK_RETURN); }},
        {"Show answer", [this] { Click("ID_SHOWANSWER"); }},
    };
    // The passes share one window and one database, so each starts with the views and the rating
    // that the pass before left on word 3.
    for (const RevealCase& c : reveals) {
        SCOPED_TRACE(c.name);
        // Going back to the first card makes the next click on Next a fresh showing of word 3,
        // with its answer hidden again.
        while (frame->DeckPosition() != 0)
            Click("ID_PREVIOUS");
        // Compared with its own start because the count grows from pass to pass: 0 to 1, then 1 to
        // 2, then 2 to 3.
        const int views = Views(3);
        Click("ID_NEXT");
        ASSERT_EQ(frame->CurrentWordId(), 3u);
        EXPECT_EQ(Views(3), views + 1) << "counted when shown";
        EXPECT_EQ(PageText().Trim().Trim(false), wxString(L"先生"));
        EXPECT_TRUE(Enabled("ID_SHOWANSWER"));
        for (const char* button : {"ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4"})
            EXPECT_FALSE(Enabled(button)) << button;

        // Word 3 has rating 0 in the first pass and 1 in the later ones. The key tries 2 and the
        // button tries 4, so either of them getting through would change the value.
        const int rating = Rating(3);
        Key('2');
        Click("ID_BUTTON4");
        EXPECT_EQ(Rating(3), rating) << "no rating while the answer is hidden";

        c.reveal();
        const wxString page = PageText();
        for (const wchar_t* part : {L"先生", L"せんせい", L"sen'sei", L"teacher", L"master"})
            EXPECT_TRUE(page.Contains(part)) << wxString(part);
        // A revealed card must read exactly like one shown with "Hide answer" off. WholeCardText
        // switches the box off and on again, then reveals the answer once more, so the view check
        // below also covers that redrawing.
        EXPECT_EQ(page, WholeCardText());
        EXPECT_EQ(Views(3), views + 1) << "not counted again at reveal";
        EXPECT_FALSE(Enabled("ID_SHOWANSWER"));

        Key('2');
        EXPECT_EQ(Rating(3), 2);
        // A second rating on the same showing replaces the first.
        Key('1');
        EXPECT_EQ(Rating(3), 1);
    }

    Click("ID_NEXT");
    EXPECT_EQ(PageText().Trim().Trim(false), wxString(L"すし")) << "a word in kana only asks with its reading";
    Key(' ');
    EXPECT_TRUE(PageText().Contains(L"sushi"));
}

TEST_F(RecallUndoTest, ShowRomajiRedrawsTheCardKeepingItsAnswerHiddenOrShown)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_HIDEANSWER", true);
    Click("ID_NEXT");
    auto clickRomaji = [this](bool value) { Tick("ID_CHECKBOX3", value); };
    clickRomaji(true);
    EXPECT_EQ(PageText().Trim().Trim(false), wxString(L"先生")) << "the question stays a question";
    Key(' ');
    EXPECT_TRUE(PageText().Contains(L"sen'sei"));
    clickRomaji(false);
    EXPECT_TRUE(PageText().Contains(L"せんせい")) << "the answer stays shown";
    EXPECT_FALSE(PageText().Contains(L"sen'sei"));
    // A rating key works only while the window itself holds the answer to be shown, so this checks
    // that state after the redraw and not just the text of the page.
    Key('3');
    EXPECT_EQ(Rating(3), 3);
}

TEST_F(RecallUndoTest, EnglishToJapaneseAsksWithTheGlosses)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_HIDEANSWER", true);
    PickDirection(1);
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    const wxString question = PageText();
    EXPECT_TRUE(question.Contains("teacher") && question.Contains("master")) << question;
    EXPECT_FALSE(question.Contains(L"先生") || question.Contains(L"せんせい")) << question;

    // No step to another card comes in between: changing the direction must redraw the question of
    // word 3 at once.
    PickDirection(0);
    EXPECT_EQ(PageText().Trim().Trim(false), wxString(L"先生")) << "the same card asked the other way";
    PickDirection(1);
    Key(WXK_RETURN);
    EXPECT_EQ(PageText(), WholeCardText());
}

TEST_F(RecallUndoTest, BothSettingsKeptAcrossAStart)
{
    WriteDatabase({school, teacher}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    // A new file starts with the whole card shown and the Japanese side asking, so both settings
    // changed below differ from their defaults.
    EXPECT_FALSE(Ticked("ID_HIDEANSWER"));
    EXPECT_TRUE(Ticked("ID_DIRECTION_JAPANESE"));
    Tick("ID_HIDEANSWER", true);
    PickDirection(1);
    // Closing the window and opening another makes the second one find both settings again by
    // itself.
    CloseWindow();

    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Ticked("ID_HIDEANSWER"));
    EXPECT_TRUE(Ticked("ID_DIRECTION_ENGLISH"));
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_FALSE(PageText().Contains(L"先生")) << "the card at start-up asks first: " << PageText();
    EXPECT_TRUE(PageText().Contains("teacher"));

    Tick("ID_HIDEANSWER", false);
    EXPECT_TRUE(PageText().Contains(L"せんせい")) << "switched off, the card is shown whole at once";
    CloseWindow();
    // Switching off is stored as a row with the text 0, not by removing the row.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM setting WHERE name = 'recall.hide_answer' AND value = '0'"),
              1);
}

TEST_F(RecallUndoTest, AnOlderFileGetsTheFeatureTablesOnlyWhenASettingIsWritten)
{
    WriteDatabase({school, teacher});
    {
        // The inner block ends the life of this connection before the window opens the file.
        FixtureDatabase db(DbPath());
        for (const char* table :
             {"setting", "review_log", "memory_state", "priority", "deleted_word", "category_original"})
            db.Sql(wxString("DROP TABLE IF EXISTS ") + table);
    }
    const auto hasSettingTable = [this] {
        return QueryInt(DbPath(), "SELECT count(*) FROM sqlite_master WHERE name = 'setting'") == 1;
    };
    ASSERT_NE(Open(), nullptr);
    Click("ID_NEXT");
    EXPECT_FALSE(hasSettingTable()) << "reading the settings changed the file";
    // Taken after the click on Next, since that click counts a view and nbview is part of the
    // dump. Between the two dumps only the box is ticked.
    const wxString before = WordRows(DbPath());
    Tick("ID_HIDEANSWER", true);
    EXPECT_TRUE(hasSettingTable());
    EXPECT_EQ(WordRows(DbPath()), before) << "the word tables are untouched";
    Click("ID_PREVIOUS");
    EXPECT_EQ(PageText().Trim().Trim(false), wxString(L"学校"));
    Key(WXK_RETURN);
    EXPECT_TRUE(PageText().Contains("school"));
}

TEST_F(RecallUndoTest, WithHideAnswerOffSpaceAndEnterKeepTheirUsualMeaning)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    const wxString page = PageText();
    auto* romaji = dynamic_cast<wxCheckBox*>(Control("ID_CHECKBOX3"));
    // The focus goes to the check box on purpose, which is why Key, with its focus on the card, is
    // not used here.
    romaji->SetFocus();
    Yield();
    wxUIActionSimulator keyboard;
    keyboard.Char(' ');
    Yield();
    EXPECT_TRUE(romaji->GetValue()) << "Space still ticks the focused check box";
    // Ticking "Show romaji" redraws the card on display with them.
    EXPECT_TRUE(PageText().Contains(L"gakk\u014D")) << PageText();
    // Only the first line is compared with the page as it was, because the romaji change the text
    // further down.
    EXPECT_TRUE(PageText().StartsWith(page.BeforeFirst('\n'))) << PageText();
    EXPECT_FALSE(Enabled("ID_SHOWANSWER"));
}

TEST_F(RecallUndoTest, CtrlZTakesBackRatingsStepByStep)
{
    WriteDatabase({school, teacher, photo});
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    // Three steps are recorded: word 2 from 0 to 2, word 2 from 2 to 4, and word 3 from 0 to 1.
    // Undo takes them back in reverse, so word 3 returns to 0 first, then word 2 to 2 and at last
    // to 0.
    Key('2');
    Key('4');
    Click("ID_NEXT");
    Click("ID_BUTTON1");
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_EQ(Rating(2), 4);
    EXPECT_EQ(Rating(3), 1);

    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Rating(3), 0);
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Rating(2), 2);
    EXPECT_EQ(frame->CurrentWordId(), 2u) << "undo goes back to the word it changes";
    EXPECT_EQ(frame->DeckPosition(), 0);
    EXPECT_TRUE(PageText().Contains("school"));
    // Yellow marks the button of the word's present rating, so after this step it must be on 2
    // again, not on 4.
    EXPECT_EQ(Control("ID_BUTTON2")->GetBackgroundColour(), *wxStockGDI::GetColour(wxStockGDI::COLOUR_YELLOW));
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Rating(2), 0) << "back to no rating";
    EXPECT_EQ(Control("ID_BUTTON2")->GetBackgroundColour(), wxColour(212, 208, 199));
    EXPECT_EQ(Views(2), 0) << "undo counts no view";
    // The view that Next counted for word 3 stays: undo takes back the rating, not the showing.
    EXPECT_EQ(Views(3), 1);
    Key('z', wxMOD_CONTROL); // nothing left: harmless
    EXPECT_EQ(Rating(2), 0);
    EXPECT_EQ(Rating(3), 0);
    EXPECT_EQ(frame->CurrentWordId(), 2u);
}

TEST_F(RecallUndoTest, CtrlZBringsDeletedWordsBackRowForRowAtTheirPlace)
{
    // The same steps run on a file with the feature tables and on one without them, since undo
    // must work on both.
    for (const bool olderFile : {false, true}) {
        SCOPED_TRACE(olderFile ? "file without the feature tables" : "file with them");
        // With these last two arguments the window opens on word 3, at position 1 of the deck 2,
        // 3, 4, 5. The word deleted first thus has neighbours on both sides, and undo must put it
        // back between them.
        WriteDatabase({school, teacher, kanaOnly, photo}, 0, 1);
        if (olderFile) {
            FixtureDatabase db(DbPath());
            for (const char* table : {"setting", "review_log", "memory_state", "priority", "deleted_word"})
                db.Sql(wxString("DROP TABLE IF EXISTS ") + table);
            db.Sql("DELETE FROM quitstate WHERE id > 2");
        }
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(frame->CurrentWordId(), 3u);
        const wxString teacherRows = WordRows(DbPath(), 3);
        const wxString page = PageText();

        // The following word moves up into the gap, so word 4 is on display and a second Delete
        // takes that one.
        Key(WXK_DELETE);
        ASSERT_EQ(frame->CurrentWordId(), 4u);
        const wxString note = Label("ID_UNDONOTE");
        EXPECT_TRUE(note.Contains(L"先生") && note.Contains("Ctrl+Z")) << note;
        // Showing it counted its view: these are its rows just before it is
        // deleted in turn.
        const wxString sushiRows = WordRows(DbPath(), 4);
        Key(WXK_DELETE);
        ASSERT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main"), 2);
        EXPECT_TRUE(Label("ID_UNDONOTE").Contains(L"すし"));

        // The last deletion comes back first: word 4, then word 3 in front of it.
        Key('z', wxMOD_CONTROL);
        EXPECT_EQ(WordRows(DbPath(), 4), sushiRows);
        EXPECT_EQ(frame->CurrentWordId(), 4u);
        EXPECT_TRUE(PageText().Contains("sushi"));
        Key('z', wxMOD_CONTROL);
        EXPECT_EQ(WordRows(DbPath(), 3), teacherRows);
        EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main"), 4);
        // Accepts 0, an existing table without rows, as well as -1, no table at all.
        EXPECT_LE(DeletedRecords(DbPath()), 0) << "the record of the deletion is gone (or was never made)";
        EXPECT_EQ(frame->CurrentWordId(), 3u) << "the card back on display";
        EXPECT_EQ(frame->DeckPosition(), 1);
        // The label counts from 1, the deck position from 0.
        EXPECT_EQ(Label("ID_STATICTEXT1"), "2");
        EXPECT_EQ(PageText(), page);
        EXPECT_EQ(Label("ID_STATICTEXT6"), "Viewed: 0") << "its own count, not that of the card it replaces";
        // Both deletions are taken back, so the note must no longer offer the key.
        EXPECT_FALSE(Label("ID_UNDONOTE").Contains("Ctrl+Z"));

        // Back in the deck at its old place: the steps lead through it again.
        Click("ID_NEXT");
        EXPECT_EQ(frame->CurrentWordId(), 4u);
        Click("ID_NEXT");
        EXPECT_EQ(frame->CurrentWordId(), 5u);
        // The window has to let go of the file before it is removed; the next pass writes a new
        // one.
        CloseWindow();
        wxRemoveFile(DbPath());
    }
}

TEST_F(RecallUndoTest, UndoAndRecallTogether)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_HIDEANSWER", true);
    Click("ID_NEXT");
    Key(' ');
    Key('3');
    ASSERT_EQ(Rating(3), 3);
    // In recall mode a rating is a grade of the scheduler.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log WHERE main_id = 3 AND grade = 3"), 1);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM memory_state WHERE main_id = 3"), 1);
    // One undo must clear three things together: the rating, the row in the review log and the
    // memory state that the grade created.
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(Rating(3), 0);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log"), 0);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM memory_state"), 0);
    EXPECT_EQ(PageText().Trim().Trim(false), wxString(L"先生")) << "the word comes back asking its question";
    Key('4');
    EXPECT_EQ(Rating(3), 0) << "no grade before the answer";
    Key(' ');
    EXPECT_TRUE(PageText().Contains("teacher"));
    Key('4');
    EXPECT_EQ(Rating(3), 4);
}

TEST_F(RecallUndoTest, TheQuestionShowsNoRatingAndOneShowingIsOneReview)
{
    // Starting from rating 2 gives the question a hint it could betray, the lit button 2, and
    // gives the undo at the end a value other than 0 to return to.
    WriteDatabase({school, fixture::Rated(teacher, 2)});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_NEXTAFTERGRADE", false);
    Tick("ID_HIDEANSWER", true);
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    const wxColour face(212, 208, 199), highlight = *wxStockGDI::GetColour(wxStockGDI::COLOUR_YELLOW);
    EXPECT_EQ(Control("ID_BUTTON2")->GetBackgroundColour(), face) << "no hint before the answer";
    Key(' ');
    EXPECT_EQ(Control("ID_BUTTON2")->GetBackgroundColour(), highlight);

    // Good, then Easy on the same showing: one review, with Easy's state
    // (FSRS-5's first stability for Easy, w3 = 15.69105 days).
    Key('3');
    Key('4');
    // The second grade must replace the first one's log row, not add another.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log WHERE main_id = 3"), 1);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT grade FROM review_log WHERE main_id = 3"), 4);
    // QueryInt reads whole numbers, so the stability is compared in thousandths: 15.69105 times
    // 1000 is 15691.05, rounded to 15691.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT CAST(round(stability * 1000) AS INTEGER) FROM memory_state WHERE main_id = 3"),
              15691);
    EXPECT_EQ(Rating(3), 4);
    // One undo takes the showing back whole.
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log"), 0);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM memory_state"), 0);
    // Back to 2, the rating before the showing, and not to the 3 given in between. With "Hide
    // answer" off, each rating is a step of its own, as the test of step-by-step undo shows.
    EXPECT_EQ(Rating(3), 2);
}


} // namespace
