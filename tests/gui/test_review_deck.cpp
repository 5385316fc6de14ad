// SPDX-License-Identifier: GPL-3.0-or-later
// The deck "Due for review" on the real main window: only due and new words,
// most overdue first, the daily limit of new words, the counts, and a grade
// moving the word's due time as the memory model says. The model's figures
// below were computed once, apart from the program, from the published
// FSRS-5 formulas and default weights (a stand-alone Python script).
#include "GuiTest.h"
#include "mainwindow/StudyFaces.h"

#include "store/Clock.h"

#include <wx/menu.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr long long day = 24 * 60 * 60;
const char* const reviewDeckLabel = "Due for review";

FixtureWord Noun(int id, const wchar_t* written, const wchar_t* gloss)
{
    return FixtureWord{id, {written}, {L"よみ"}, {gloss}, {L"&n;"}};
}

class ReviewDeckTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Ten in the morning, local time.
        now = StartOfLocalDay(LocalDay(std::time(nullptr))) + 10 * 60 * 60;
        clock = std::make_shared<FixedClock>(now);
        SetProgramClock(clock);
        WriteDatabase({Noun(1, L"一", L"one"), Noun(2, L"二", L"two"), Noun(3, L"三", L"three"),
                       Noun(4, L"四", L"four"), Noun(5, L"五", L"five"), Noun(6, L"六", L"six"),
                       Noun(7, L"七", L"seven"), Noun(8, L"八", L"eight")});
        FixtureDatabase db(DbPath());
        // Word 5 is five days overdue, word 3 two days; word 6 is due
        // tomorrow and word 7 in ten days. All four last seen a week ago.
        State(db, 5, -5);
        State(db, 3, -2);
        State(db, 6, 1);
        State(db, 7, 10);
        db.Sql("INSERT INTO setting VALUES ('review.new_per_day', '2')");
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        SetProgramClock(nullptr);
    }

    long long DayStart(long long daysFromToday) const
    {
        return StartOfLocalDay(LocalDay(now) + daysFromToday);
    }
    void State(FixtureDatabase& db, int word, long long dueInDays)
    {
        const long long lastReview = now - 7 * day;
        db.Sql(wxString::Format("INSERT INTO memory_state VALUES (%d, 5.0, 5.0, %lld, %lld, 1, 0)", word,
                                DayStart(dueInDays), lastReview));
        db.Sql(wxString::Format("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) "
                                "VALUES (%d, %lld, 3, 0)",
                                word, lastReview));
    }

    // The ids of the deck, stepping through it once with Next.
    std::vector<std::uint32_t> StepThrough()
    {
        std::vector<std::uint32_t> ids{frame->CurrentWordId()};
        for (int i = 1; i < frame->DeckSize(); ++i) {
            Click("ID_NEXT");
            ids.push_back(frame->CurrentWordId());
        }
        return ids;
    }
    wxString Tip(const char* button) { return Control(button)->GetToolTipText(); }
    double Double(const wxString& query)
    {
        double value = 0;
        wxSQLite3Database db;
        db.Open(DbPath());
        wxSQLite3ResultSet rows = db.ExecuteQuery(query);
        if (rows.NextRow())
            value = rows.GetDouble(0);
        db.Close();
        return value;
    }

    std::time_t now = 0;
    std::shared_ptr<FixedClock> clock;
};

TEST_F(ReviewDeckTest, IsTheLastItemOfTheDeckChoiceSoNoSavedIndexChangesMeaning)
{
    ASSERT_TRUE(Open());
    auto* choice = dynamic_cast<wxChoice*>(Control("ID_CHOICE1"));
    EXPECT_EQ(choice->GetCount(), 55u);
    EXPECT_EQ(choice->GetString(54), reviewDeckLabel);
    EXPECT_EQ(frame->Faces().review.DeckIndex(), 54);
    EXPECT_EQ(choice->GetString(0), commonNounLabel);
    // Outside the review deck its controls are hidden.
    EXPECT_FALSE(Control("ID_REVIEWCOUNTS")->IsShown());
}

TEST_F(ReviewDeckTest, HoldsTheDueWordsMostOverdueFirstThenTheDaysNewWordsOfTheLastDeck)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    EXPECT_TRUE((frame->Session().Mode() == StudyMode::reviewDeck));
    EXPECT_EQ(frame->DeckSize(), 4);
    EXPECT_EQ(Label("ID_STATICTEXT5"), "4");
    // Due: 5 then 3; new, in the noun deck's order, two of them: 1 and 2.
    // Words 6 and 7 are not due yet, 4 and 8 are beyond the day's limit.
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{5, 3, 1, 2}));
    EXPECT_TRUE(Control("ID_REVIEWCOUNTS")->IsShown());
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "2 due, 2 new left today; 1 due tomorrow");
    EXPECT_FALSE(Control("ID_CHOICE3")->IsEnabled());
    EXPECT_EQ(dynamic_cast<wxSpinCtrl*>(Control("ID_NEWPERDAY"))->GetValue(), 2);

    // Back in a category deck, the described deck and controls return.
    PickCategory(commonNounLabel);
    EXPECT_FALSE((frame->Session().Mode() == StudyMode::reviewDeck));
    EXPECT_EQ(frame->DeckSize(), 8);
    EXPECT_TRUE(Control("ID_CHOICE3")->IsEnabled());
    EXPECT_FALSE(Control("ID_REVIEWCOUNTS")->IsShown());
}

TEST_F(ReviewDeckTest, TheNewWordsAreThoseOfTheDeckAsTheLearnerLeftIt)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    Click("ID_BUTTON5");
    ASSERT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE id = 1"), 0);
    PickCategory(reviewDeckLabel);
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{5, 3, 2, 4}));
}

// With a frequency rank in the file, the day's new words are the everyday
// ones of the deck, unless "New words by frequency" is cleared; the box
// shows with the review deck and its choice is kept.
TEST_F(ReviewDeckTest, TheNewWordsComeByFrequencyUnlessTheBoxIsCleared)
{
    FixtureDatabase(DbPath()).Sql("INSERT INTO word_rank (main_id, rank) VALUES (8, 1), (4, 2), (6, 3), (2, 4), "
                                  "(1, 5), (3, 6), (5, 7), (7, 8)");
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(XRCID("ID_NEWBYFREQUENCY")));
    PickCategory(reviewDeckLabel);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(XRCID("ID_NEWBYFREQUENCY")));
    EXPECT_TRUE(Ticked("ID_NEWBYFREQUENCY"));
    // Due 5 and 3 as before; new: 8 and 4, the first by rank of the new words.
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{5, 3, 8, 4}));

    Tick("ID_NEWBYFREQUENCY", false);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT value FROM setting WHERE name = 'review.new_by_frequency'"), 0);
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{5, 3, 1, 2}));
}

TEST_F(ReviewDeckTest, AGradeMovesTheDueTimeAsTheModelSaysAndKeepsTheRating)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    ASSERT_EQ(frame->CurrentWordId(), 5u);
    // The card stays after a grade.
    Tick("ID_NEXTAFTERGRADE", false);
    // S 5, D 5, seven days after the last review: the model gives 2, 9, 22
    // and 55 days; forgotten, the word comes back in this round.
    EXPECT_EQ(Tip("ID_BUTTON1"), "1 Again: again today");
    EXPECT_EQ(Tip("ID_BUTTON2"), "2 Hard: 9 days");
    EXPECT_EQ(Tip("ID_BUTTON3"), "3 Good: 22 days");
    EXPECT_EQ(Tip("ID_BUTTON4"), "4 Easy: 55 days");

    Click("ID_BUTTON3");
    EXPECT_EQ(QueryInt(DbPath(), "SELECT frequency_id FROM main WHERE id = 5"), 3);
    EXPECT_NEAR(Double("SELECT stability FROM memory_state WHERE main_id = 5"), 21.780262, 1e-5);
    EXPECT_NEAR(Double("SELECT difficulty FROM memory_state WHERE main_id = 5"), 4.991833, 1e-5);
    EXPECT_EQ(Double("SELECT due FROM memory_state WHERE main_id = 5"), static_cast<double>(DayStart(22)));
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log WHERE main_id = 5 AND grade = 3 "
                                 "AND elapsed_days = 7"),
              1);
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "1 due, 2 new left today; 1 due tomorrow");
    // The card stays; graded again today, the short-term update applies.
    EXPECT_EQ(frame->CurrentWordId(), 5u);
    EXPECT_EQ(Tip("ID_BUTTON3"), "3 Good: 31 days");
    ASSERT_TRUE(frame->Faces().review.LastGrade());
    EXPECT_EQ(frame->Faces().review.LastGrade()->wordId, 5u);
}

TEST_F(ReviewDeckTest, GradingANewWordUsesUpOneOfTheDaysNewWords)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    Click("ID_NEXT");
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 1u);
    EXPECT_EQ(Tip("ID_BUTTON3"), "3 Good: 3 days");
    Click("ID_BUTTON3");
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "2 due, 1 new left today; 1 due tomorrow");
    // Chosen again, the deck takes one new word more: word 2.
    PickCategory(reviewDeckLabel);
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{5, 3, 2}));

    // The next day word 6 is due too, and the day's limit is whole again.
    clock->AdvanceDays(1);
    PickCategory(reviewDeckLabel);
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{5, 3, 6, 2, 4}));
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "3 due, 2 new left today; 0 due tomorrow");
}

TEST_F(ReviewDeckTest, TheDailyLimitIsSetInTheWindow)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    auto* spin = dynamic_cast<wxSpinCtrl*>(Control("ID_NEWPERDAY"));
    ASSERT_NE(spin, nullptr);
    // Made on first use, it stands in the review row right after its label.
    const wxWindow* label = Control("ID_NEWPERDAYLABEL");
    EXPECT_TRUE(spin->IsShown());
    EXPECT_EQ(spin->GetContainingSizer(), label->GetContainingSizer());
    EXPECT_GE(spin->GetPosition().x, label->GetRect().GetRight());
    spin->SetValue(5);
    wxSpinEvent change(wxEVT_SPINCTRL, spin->GetId());
    change.SetEventObject(spin);
    change.SetPosition(5);
    spin->ProcessWindowEvent(change);
    Yield();
    EXPECT_EQ(QueryInt(DbPath(), "SELECT value FROM setting WHERE name = 'review.new_per_day'"), 5);
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "2 due, 5 new left today; 1 due tomorrow");
    PickCategory(reviewDeckLabel);
    EXPECT_EQ(frame->DeckSize(), 2 + 4) << "the four new nouns left";
}

TEST_F(ReviewDeckTest, WithNothingDueAndNoNewWordLeftTheDeckIsEmpty)
{
    {
        FixtureDatabase db(DbPath());
        db.Sql("UPDATE setting SET value = '0' WHERE name = 'review.new_per_day'");
        db.Sql("UPDATE memory_state SET due = due + 30 * 86400");
    }
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    EXPECT_EQ(frame->DeckSize(), 0);
    EXPECT_EQ(Label("ID_STATICTEXT5"), "0");
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "0 due, 0 new left today; 0 due tomorrow");
    // The round is done: no word stays on display for a stray key, and the
    // page says when the next review comes (word 5, five days overdue
    // before the thirty days were added).
    EXPECT_EQ(frame->CurrentWordId(), 0u);
    EXPECT_TRUE(PageText().Contains("Done for today")) << PageText();
    EXPECT_TRUE(PageText().Contains("0 reviews today")) << PageText();
    EXPECT_TRUE(PageText().Contains("in 25 days")) << PageText();
    for (const char* button : {"ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4"})
        EXPECT_FALSE(Control(button)->IsEnabled()) << button;
    Click("ID_NEXT");
    EXPECT_EQ(frame->CurrentWordId(), 0u);
    EXPECT_TRUE(PageText().Contains("Done for today"));
    Click("ID_BUTTON3");
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log"), 4) << "nothing graded";
}

TEST_F(ReviewDeckTest, OutsideTheReviewDeckARatingIsNoGradeAndTheToolTipsStay)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    const wxString described = Tip("ID_BUTTON2");
    EXPECT_EQ(described, "Rate this word 2 (key 2)");
    Click("ID_BUTTON2");
    EXPECT_EQ(QueryInt(DbPath(), "SELECT frequency_id FROM main WHERE id = 1"), 2);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log"), 4);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM memory_state WHERE main_id = 1"), 0);
    EXPECT_FALSE(frame->Faces().review.LastGrade());
    // Having been in the review deck changes nothing of that.
    PickCategory(reviewDeckLabel);
    EXPECT_NE(Tip("ID_BUTTON2"), described);
    PickCategory(commonNounLabel);
    EXPECT_EQ(Tip("ID_BUTTON2"), described);
}

TEST_F(ReviewDeckTest, InRecallModeTheToolTipsAreGradesInAnyDeck)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    Click("ID_NEXT");
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    const wxString described = Tip("ID_BUTTON4");
    Tick("ID_HIDEANSWER", true);
    // Word 3: S 5, D 5, a week after its last review.
    EXPECT_EQ(Tip("ID_BUTTON4"), "4 Easy: 55 days");
    Tick("ID_HIDEANSWER", false);
    EXPECT_EQ(Tip("ID_BUTTON4"), described);
}

TEST_F(ReviewDeckTest, AStartInTheReviewDeckRebuildsItFromTheDeckChosenBefore)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    Tool("tquit");
    frame = nullptr;
    Yield();
    EXPECT_EQ(QueryInt(DbPath(), "SELECT quitstate FROM quitstate WHERE id = 1"), 54);

    ASSERT_TRUE(Open());
    EXPECT_TRUE((frame->Session().Mode() == StudyMode::reviewDeck));
    EXPECT_EQ(dynamic_cast<wxChoice*>(Control("ID_CHOICE1"))->GetSelection(), 54);
    EXPECT_EQ(frame->CurrentWordId(), 5u);
    EXPECT_EQ(frame->DeckSize(), 4);
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "2 due, 2 new left today; 1 due tomorrow");
}

// The deck 5 3 1 2 (two due, two new) as a round: each grade goes on to the
// next card; a word remembered leaves the round, one forgotten (and a new
// word graded Hard) comes back five cards on, here at the end; the last
// grade leaves the round done; undo brings the last word back.
TEST_F(ReviewDeckTest, ARoundMovesOnBringsForgottenWordsBackAndEndsDone)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    const auto deck = [this] {
        std::vector<std::uint32_t> ids;
        for (const Deck::WordId id : frame->Session().CurrentDeck().Ids())
            ids.push_back(id);
        return ids;
    };
    ASSERT_EQ(deck(), (std::vector<std::uint32_t>{5, 3, 1, 2}));
    const struct {
        const char* button;
        std::uint32_t graded;
        std::vector<std::uint32_t> deckAfter;
    } steps[] = {
        {"ID_BUTTON3", 5, {3, 1, 2}}, {"ID_BUTTON1", 3, {1, 2, 3}}, {"ID_BUTTON2", 1, {2, 3, 1}},
        {"ID_BUTTON3", 2, {3, 1}},    {"ID_BUTTON3", 3, {1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.graded);
        ASSERT_EQ(frame->CurrentWordId(), step.graded);
        if (step.graded == 3 && step.deckAfter.size() == 3) {
            EXPECT_EQ(Tip("ID_BUTTON1"), "1 Again: again today");
        }
        if (step.graded == 1) {
            EXPECT_EQ(Tip("ID_BUTTON2"), "2 Hard: again today") << "a new word";
        }
        Click(step.button);
        EXPECT_EQ(deck(), step.deckAfter);
        EXPECT_EQ(frame->CurrentWordId(), step.deckAfter.front());
        EXPECT_EQ(frame->DeckPosition(), 0);
        EXPECT_EQ(Label("ID_STATICTEXT5"), wxString::Format("%zu", step.deckAfter.size()));
    }
    // Word 3 was seen twice today: Again, then Good the same day.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log WHERE main_id = 3 AND reviewed_at >= " +
                                     wxString::Format("%lld", DayStart(0))),
              2);

    Click("ID_BUTTON3");
    EXPECT_EQ(frame->DeckSize(), 0);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "0") << "no first card to name";
    EXPECT_EQ(frame->CurrentWordId(), 0u);
    EXPECT_TRUE(PageText().Contains("Done for today")) << PageText();
    EXPECT_TRUE(PageText().Contains("6 reviews today")) << PageText();
    EXPECT_FALSE(Control("ID_BUTTON3")->IsEnabled());

    wxCommandEvent undo(wxEVT_MENU, XRCID("ID_UNDO"));
    frame->ProcessWindowEvent(undo);
    Yield();
    EXPECT_EQ(frame->CurrentWordId(), 1u) << "the last grade taken back, its word back in the round";
    EXPECT_EQ(deck(), (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(Control("ID_BUTTON3")->IsEnabled());
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log"), 4 + 5);
}

// Due: 5 (five days overdue) and 3 (two days). A limit of one review a day
// takes 5 alone; once it is graded, the limit is used up for today (the new
// words are not counted against it), and tomorrow it lets one in again.
TEST_F(ReviewDeckTest, ADailyLimitOfReviewsTakesTheMostOverdueFirst)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    auto* spin = dynamic_cast<wxSpinCtrl*>(Control("ID_REVIEWSPERDAY"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetValue(), 0) << "no limit unless set";
    spin->SetValue(1);
    wxSpinEvent change(wxEVT_SPINCTRL, spin->GetId());
    change.SetEventObject(spin);
    spin->ProcessWindowEvent(change);
    Yield();
    EXPECT_EQ(QueryInt(DbPath(), "SELECT value FROM setting WHERE name = 'review.reviews_per_day'"), 1);
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "1 due, 2 new left today; 1 due tomorrow");

    PickCategory(reviewDeckLabel);
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{5, 1, 2}));
    while (frame->CurrentWordId() != 5u)
        Click("ID_NEXT");
    Click("ID_BUTTON3");
    EXPECT_EQ(Label("ID_REVIEWCOUNTS"), "0 due, 2 new left today; 1 due tomorrow");
    PickCategory(reviewDeckLabel);
    EXPECT_EQ(StepThrough(), (std::vector<std::uint32_t>{1, 2}));

    clock->AdvanceDays(1);
    PickCategory(reviewDeckLabel);
    // Due now: 3 (three days overdue) and 6 (since today); 3 comes first.
    EXPECT_EQ(frame->Session().CurrentDeck().Ids().front(), 3u);
    EXPECT_EQ(Label("ID_REVIEWCOUNTS").BeforeFirst(','), "1 due");
}

// Another program deleted the word on display: the grade says so and goes
// on, instead of lighting its button over nothing written.
TEST_F(ReviewDeckTest, AGradeOfAWordDeletedElsewhereSaysSoAndGoesOn)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    ASSERT_EQ(frame->CurrentWordId(), 5u);
    {
        FixtureDatabase other(DbPath());
        for (const char* table : {"kanji", "hirakata", "english", "category"})
            other.Sql(wxString::Format("DELETE FROM %s WHERE main_id = 5", table));
        other.Sql("DELETE FROM main WHERE id = 5");
    }
    ExpectMessage gone({"no longer in the word database", "not saved"});
    wxTEST_DIALOG(Click("ID_BUTTON3"), gone);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log WHERE reviewed_at >= " +
                                     wxString::Format("%lld", DayStart(0))),
              0);
    EXPECT_EQ(frame->CurrentWordId(), 3u) << "the next word";
    EXPECT_EQ(Control("ID_BUTTON3")->GetBackgroundColour(), wxColour(212, 208, 199)) << "no button lit";
}

// Another program holds the file past the wait: the learner is asked, and
// the grade is written once the file is free, not lost.
TEST_F(ReviewDeckTest, AGradeRefusedByALockIsKeptUntilTheLearnerDecides)
{
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    PickCategory(reviewDeckLabel);
    ASSERT_EQ(frame->CurrentWordId(), 5u);
    wxSQLite3Database other;
    other.Open(DbPath());
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    other.ExecuteUpdate("UPDATE main SET nbview = nbview");
    const auto release = [&other] {
        other.Rollback();
        other.Close();
    };
    ExpectMessage locked({"locked", "not saved yet"}, release, wxID_YES);
    wxTEST_DIALOG(Click("ID_BUTTON3"), locked);
    if (other.IsOpen())
        release();
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM review_log WHERE main_id = 5 AND reviewed_at >= " +
                                     wxString::Format("%lld", DayStart(0))),
              1);
    EXPECT_EQ(frame->CurrentWordId(), 3u) << "on to the next card once written";
}

} // namespace
