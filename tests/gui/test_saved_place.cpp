// SPDX-License-Identifier: GPL-3.0-or-later
// Where the next start comes back to: the deck (category and rating filter)
// and the word on display at the last quit, a saved category the choice
// lacks, and quitting while another program holds the file.
#include "GuiTest.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>

namespace {

using namespace fixture;

// The noun-only deck is 2 3 6; the decks of the rating filter also hold 5,
// which has a further code.

class SavedPlaceTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        WriteDatabase({school, Rated(teacher, 3), studying, Rated(photo, 3), eat});
    }

    int Selection(const char* choice) const { return dynamic_cast<wxChoice*>(Control(choice))->GetSelection(); }
    wxString Display() const
    {
        return Label("ID_STATICTEXT1") + " " + Label("ID_STATICTEXT4") + " " + Label("ID_STATICTEXT5");
    }
    wxString QuitState() const
    {
        FixtureDatabase db(DbPath());
        return db.Text("SELECT group_concat(id || '=' || quitstate, ' ') FROM (SELECT * FROM quitstate ORDER BY id)");
    }
    void Quit()
    {
        Tool("tquit");
        frame = nullptr; // closed by the tool; wx deletes it at idle
        Yield();
    }
};

} // namespace

// Quit in each kind of deck, start again: the same deck, the same word, at
// the same place.
TEST_F(SavedPlaceTest, NextStartShowsTheSameDeckAndWordAsAtTheQuit)
{
    const struct {
        const char* name;
        int ratingFilter; // -1: the deck of the category pick
        int steps;
        const char* display;
        std::uint32_t word;
        const char* deckQuery;
    } cases[] = {
        {"category pick", -1, 1, "2 of 3", 3,
         "SELECT main_id FROM category WHERE category = '&n;' AND main_id NOT IN (SELECT main_id FROM category WHERE "
         "category != '&n;') ORDER BY main_id"},
        // Picking "ALL" takes every word with the code: a larger deck.
        {"all ratings", 0, 2, "3 of 4", 5,
         "SELECT category.main_id FROM category WHERE category.category = '&n;' ORDER BY main_id"},
        {"rating 3", 3, 1, "2 of 2", 6,
         "SELECT category.main_id FROM category LEFT JOIN main ON main.id = category.main_id WHERE "
         "main.frequency_id = 3 AND category.category = '&n;' ORDER BY main_id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(), nullptr);
        PickCategory(commonNounLabel);
        if (c.ratingFilter >= 0)
            PickRatingFilter(c.ratingFilter);
        for (int step = 0; step < c.steps; ++step)
            Click("ID_NEXT");
        ASSERT_EQ(frame->CurrentWordId(), c.word);
        const int category = Selection("ID_CHOICE1");
        Quit();
        EXPECT_EQ(QuitState(), wxString::Format("1=%d 2=%d 3=%d 4=%u 5=1", category, c.steps, c.ratingFilter, c.word));

        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Selection("ID_CHOICE1"), category);
        EXPECT_EQ(Selection("ID_CHOICE3"), c.ratingFilter < 0 ? 0 : c.ratingFilter);
        EXPECT_EQ(frame->DeckQuery(), c.deckQuery);
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(frame->CurrentWordId(), c.word);
        CloseWindow();
    }
}

// The saved word is found wherever it now stands; when it is gone, the
// saved position holds.
TEST_F(SavedPlaceTest, SavedWordIsFoundWhereItNowStandsAndItsPositionHoldsWhenItIsGone)
{
    ASSERT_NE(Open(), nullptr);
    PickCategory(commonNounLabel);
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    Quit();

    // Another program deletes the word before it: the saved word moved up.
    FixtureDatabase(DbPath()).Sql("DELETE FROM category WHERE main_id = 2");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_EQ(Display(), "1 of 2");
    Quit();

    // Now the word itself is gone: position 0 of the deck as it stands.
    FixtureDatabase(DbPath()).Sql("DELETE FROM category WHERE main_id = 3");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->CurrentWordId(), 6u);
    EXPECT_EQ(Display(), "1 of 1");
}

// A file made before the saved word restores from rows 1 and 2 alone, as it
// always did; its first quit gives it the rows, and from then on the word
// comes back too.
TEST_F(SavedPlaceTest, OlderFileRestoresByPositionAndGetsTheRowsAtItsFirstQuit)
{
    {
        FixtureDatabase db(DbPath());
        for (const char* table : {"setting", "review_log", "memory_state", "priority", "deleted_word"})
            db.Sql(wxString::Format("DROP TABLE IF EXISTS %s", table));
        db.Sql("DELETE FROM quitstate WHERE id > 2");
        db.Sql("UPDATE quitstate SET quitstate = 1 WHERE id = 2");
    }
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_EQ(Display(), "2 of 3");
    Click("ID_NEXT");
    Quit();
    EXPECT_EQ(QuitState(), "1=0 2=2 3=-1 4=6 5=1");
    FixtureDatabase(DbPath()).Sql("DELETE FROM category WHERE main_id = 2");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->CurrentWordId(), 6u);
    EXPECT_EQ(Display(), "2 of 2");
}

// A saved index the choice lacks restores nothing and selects nothing, so
// that picking the first item is a change the toolkit reports.
TEST_F(SavedPlaceTest, SavedCategoryTheChoiceLacksSelectsNothingAndQuitKeepsMinusOne)
{
    for (int saved : {-1, 1000}) {
        SCOPED_TRACE(saved);
        FixtureDatabase(DbPath()).Sql(wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 1", saved));
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Selection("ID_CHOICE1"), wxNOT_FOUND);
        EXPECT_TRUE(frame->DeckQuery().empty());
        Quit();
        EXPECT_TRUE(QuitState().StartsWith("1=-1 ")) << QuitState();
    }
    ASSERT_NE(Open(), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(Control("ID_CHOICE1"));
    PickCategory(choice->GetString(0));
    EXPECT_EQ(Selection("ID_CHOICE1"), 0);
    EXPECT_FALSE(frame->DeckQuery().empty());
    EXPECT_TRUE(Control("ID_NEXT")->IsEnabled());
}

// Quitting while another program holds the write lock: try again (still
// locked, asked again), then again once it has let go, and the place is
// saved; or quit without saving, and nothing is written. Never a hang.
TEST_F(SavedPlaceTest, QuittingWhileLockedLetsTheLearnerTryAgainOrQuitWithoutSaving)
{
    for (const bool saveInTheEnd : {true, false}) {
        SCOPED_TRACE(saveInTheEnd ? "try again until it works" : "quit without saving");
        FixtureDatabase(DbPath()).Sql("UPDATE quitstate SET quitstate = 0 WHERE id = 2");
        ASSERT_NE(Open(), nullptr);
        PickCategory(commonNounLabel);
        Click("ID_NEXT");
        const wxString before = QuitState();
        wxSQLite3Database other;
        other.Open(DbPath());
        other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
        other.ExecuteUpdate("UPDATE main SET nbview = nbview");
        const auto release = [&other] {
            other.Rollback();
            other.Close();
        };
        const std::vector<wxString> pieces{"dict.sqlite", "locked", "not saved"};
        ExpectMessage stillLocked(pieces, {}, wxID_YES);
        ExpectMessage last(pieces, saveInTheEnd ? std::function<void()>(release) : std::function<void()>(),
                           saveInTheEnd ? wxID_YES : wxID_NO);
        wxTEST_DIALOG(Quit(), stillLocked, last);
        if (other.IsOpen())
            release();
        EXPECT_EQ(QuitState(), saveInTheEnd ? wxString("1=0 2=1 3=-1 4=3 5=1") : before);
        // The window closed either way.
        EXPECT_EQ(wxTopLevelWindows.size(), 0u);
    }
}
