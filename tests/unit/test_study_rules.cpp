// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that span features, on a small word file: what a rating is and
// what it writes, a deletion with its undo record, an undo put back in its
// deck or outside it, and the search results' detour. The expected places
// are worked out by hand from each fixture.
#include "deck/DeckLoad.h"
#include "study/Deletion.h"
#include "study/Detour.h"
#include "study/Rating.h"
#include "study/ReviewRound.h"
#include "study/Undo.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/unit/WordFixture.h"

#include <wx/init.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the study functions on a real scratch file and checks both the session's deck and the rows
// written. Two connections share the file: the session works through db, while other makes the
// words and reads the results, so it sees only what has been committed. A typical test sets a
// deck, moves to a word, rates or deletes it, and then takes that back, either with undo::TakeBack
// on the store alone or with study::TakeBackLast, which also mends the deck. The time is fixed, so
// no result depends on the clock.
constexpr std::time_t someDay = 1767225600; // 2026-01-01 00:00 UTC

// The file holds four nouns: words 2 and 5 have rating 0, words 3 and 4 have rating 3. The noun
// deck is therefore 2, 3, 3, 4, 5 and the deck of rating 3 is 3, 3, 4, and the tests count their
// positions from these.
class StudyRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-rules-");
        // This connection makes the file and fills it before the store opens it, and stays open
        // through the test for the checks.
        other.Open(path);
        CreateWordSchema(other);
        // Word 3 stands twice in every deck of nouns: two identical rows.
        InsertFixtureWords(other, std::vector<FixtureWord>{DeckWord(2, 0, {"&n;"}), DeckWord(3, 3, {"&n;", "&n;"}),
                                                           DeckWord(4, 3, {"&n;"}), DeckWord(5, 0, {"&n;"})});
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        session = std::make_unique<StudySession>(*db);
    }
    void TearDown() override
    {
        // The session works on the store, so it goes first; both connections are closed before the
        // file is removed.
        session.reset();
        db.reset();
        other.Close();
        RemoveScratchDatabase(path);
    }

    // For queries that give a single whole number, such as a count or one column of one word.
    int Int(const wxString& query) { return other.ExecuteScalar(query); }
    // The ids of the session's deck, in study order.
    std::vector<Deck::WordId> Ids() const { return session->CurrentDeck().Ids(); }

    wxInitializer wx;
    wxString path;
    wxSQLite3Database other;
    std::unique_ptr<WordDatabase> db;
    std::unique_ptr<StudySession> session;
    // Carries the grade of the current showing from one RateWordOnDisplay call to the next, which
    // updates it. Setting it to {} stands for the card being shown anew.
    study::ShowingGrade showing;
};

} // namespace

TEST(StudyRules, ARatingIsAGradeInTheReviewDeckAndWhileAnswersAreHidden)
{
    using study::RatingKind;
    // Hidden answers turn a rating into a grade in the category deck and the search results; in
    // the review deck it is a grade either way.
    const struct {
        StudyMode mode;
        bool hidden;
        RatingKind kind;
    } cases[] = {
        {StudyMode::categoryDeck, false, RatingKind::rating}, {StudyMode::categoryDeck, true, RatingKind::grade},
        {StudyMode::searchResults, false, RatingKind::rating}, {StudyMode::searchResults, true, RatingKind::grade},
        {StudyMode::reviewDeck, false, RatingKind::grade},     {StudyMode::reviewDeck, true, RatingKind::grade},
        {StudyMode::none, false, RatingKind::rating},
    };
    for (const auto& c : cases)
        EXPECT_EQ(study::KindOfRating(c.mode, c.hidden), c.kind)
            << static_cast<int>(c.mode) << " hidden " << c.hidden;
}

TEST_F(StudyRulesTest, ARatingWritesTheRatingAloneAndIsTakenBackToWhatItWas)
{
    session->SetDeck(StudyMode::searchResults, {2, 4, 5});
    session->First();
    // Positions count from 0, so this shows word 4 at position 1.
    session->Next();
    const study::RatingOutcome outcome = study::RateWordOnDisplay(*session, 1, study::RatingKind::rating, someDay, showing);
    ASSERT_TRUE(outcome.rated);
    EXPECT_FALSE(outcome.grade);
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 4"), 1);
    // A plain rating changes the word's row only; the review history stays empty.
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 0);
    ASSERT_TRUE(outcome.undo);
    EXPECT_EQ(outcome.undo->wordId, 4u);
    EXPECT_EQ(outcome.undo->place.position, 1);
    // The record names the deck's build beside the position, because position 1 means something
    // only in the deck it was counted in.
    EXPECT_EQ(outcome.undo->place.deckBuild, static_cast<long long>(session->DeckBuild()));
    undo::TakeBack(*db, *outcome.undo);
    // Back to 3, the rating word 4 had before, and not to 0.
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 4"), 3);
}

TEST_F(StudyRulesTest, AGradeWritesItsLogEntryAndMemoryStateAndUndoTakesAllBack)
{
    session->SetDeck(StudyMode::reviewDeck, {5});
    session->First();
    const study::RatingOutcome outcome = study::RateWordOnDisplay(*session, 3, study::RatingKind::grade, someDay, showing);
    ASSERT_TRUE(outcome.rated);
    ASSERT_TRUE(outcome.grade);
    EXPECT_EQ(outcome.grade->wordId, 5u);
    // A grade is also stored as the word's rating, next to its log entry and memory state.
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 5"), 3);
    EXPECT_EQ(Int("SELECT count(*) FROM review_log WHERE main_id = 5"), 1);
    EXPECT_EQ(Int("SELECT count(*) FROM memory_state WHERE main_id = 5"), 1);
    ASSERT_TRUE(outcome.undo);
    undo::TakeBack(*db, *outcome.undo);
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 5"), 0);
    // Counted over the whole table: there were no reviews before the grade, so none may be left.
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 0);
    EXPECT_EQ(Int("SELECT count(*) FROM memory_state"), 0);
}

// FSRS-5's first stability for Easy is w3 = 15.69105 days, which the
// desired retention of 0.9 makes an interval of 16 days.
TEST_F(StudyRulesTest, ASecondGradeOnOneShowingReplacesTheFirstAndANewShowingCountsAgain)
{
    session->SetDeck(StudyMode::reviewDeck, {5, 2});
    session->First();
    study::RateWordOnDisplay(*session, 3, study::RatingKind::grade, someDay, showing);
    // The card has not been shown anew, so this grade takes the place of the 3. It is worked out
    // as a first review, not as a second one that follows the 3.
    const study::RatingOutcome second = study::RateWordOnDisplay(*session, 4, study::RatingKind::grade, someDay, showing);
    EXPECT_TRUE(second.replacedGrade);
    EXPECT_EQ(Int("SELECT count(*) FROM review_log WHERE main_id = 5"), 1);
    EXPECT_EQ(Int("SELECT grade FROM review_log WHERE main_id = 5"), 4);
    // The stability is a fraction but is read as a whole number, so it is scaled first: 15.69105 *
    // 100000 = 1569105. The cast cuts off decimals, hence the tolerance of 1.
    EXPECT_NEAR(other.ExecuteScalar("SELECT CAST(stability * 100000 AS INTEGER) FROM memory_state WHERE main_id = 5"),
                1569105, 1);
    // Both times are in seconds, so dividing by 86400 gives days.
    EXPECT_EQ(Int("SELECT CAST(round((due - last_review) / 86400.0) AS INTEGER) FROM memory_state WHERE main_id = 5"),
              16);
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 5"), 4);

    // Undo takes the showing back whole: the word is new again.
    undo::TakeBack(*db, *second.undo);
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 0);
    EXPECT_EQ(Int("SELECT count(*) FROM memory_state"), 0);
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 5"), 0);

    // Another word, and the first one shown again, are reviews of their own.
    showing = {};
    // Word 5 is still on display, since undo::TakeBack works on the store and does not move the
    // session.
    study::RateWordOnDisplay(*session, 3, study::RatingKind::grade, someDay, showing);
    session->Next();
    // showing was not reset here: a different word on display is enough to make the grade a new
    // review.
    EXPECT_FALSE(study::RateWordOnDisplay(*session, 2, study::RatingKind::grade, someDay, showing).replacedGrade);
    session->Next();
    EXPECT_FALSE(study::RateWordOnDisplay(*session, 4, study::RatingKind::grade, someDay, showing).replacedGrade);
    // One entry each for word 5, word 2 and word 5 again.
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 3);
    // A plain rating between two grades ends the showing's grade.
    study::RateWordOnDisplay(*session, 1, study::RatingKind::rating, someDay, showing);
    EXPECT_FALSE(study::RateWordOnDisplay(*session, 3, study::RatingKind::grade, someDay, showing).replacedGrade);
}

TEST_F(StudyRulesTest, NoWordOnDisplayIsNeitherRatedNorDeleted)
{
    for (const study::RatingKind kind : {study::RatingKind::rating, study::RatingKind::grade}) {
        // No deck has been set, so the session has no word on display. Both kinds of rating must
        // then report that nothing was rated and leave no undo record.
        const study::RatingOutcome outcome = study::RateWordOnDisplay(*session, 2, kind, someDay, showing);
        EXPECT_FALSE(outcome.rated);
        EXPECT_FALSE(outcome.undo);
    }
    const study::DeletionOutcome deletion = study::DeleteWordOnDisplay(*session);
    EXPECT_FALSE(deletion.undo);
    // Word 3 stands twice in the noun deck but has one row in main, so four words make four rows.
    EXPECT_EQ(Int("SELECT count(*) FROM main"), 4);
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 0);
}

// Deleting word 3 of the noun deck (2, 3, 3, 4, 5) at position 1: it stood
// at indexes 1 and 2, word 4 follows it at position 1, and undo in the same
// deck puts both copies back and shows it at position 1 again.
TEST_F(StudyRulesTest, DeletionKeepsWhereTheWordStoodAndUndoPutsItBackThere)
{
    session->SetDeck(CategoryDeck("&n;", false));
    ASSERT_EQ(Ids(), (std::vector<Deck::WordId>{2, 3, 3, 4, 5}));
    session->First();
    session->Next();
    ASSERT_EQ(session->WordOnDisplay(), 3u);

    study::DeletionOutcome deletion = study::DeleteWordOnDisplay(*session);
    ASSERT_TRUE(deletion.undo);
    EXPECT_FALSE(deletion.followerFault);
    // std::get throws if the record holds another kind of change, which fails the test.
    const auto& change = std::get<undo::DeletionChange>(deletion.undo->change);
    EXPECT_EQ(change.deckIndexes, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(deletion.undo->place.position, 1);
    EXPECT_EQ(deletion.undo->wordLabel, "k3");
    ASSERT_TRUE(deletion.view.card);
    // The deletion itself shows the next word: with both copies of word 3 gone, word 4 has moved
    // up to position 1.
    EXPECT_EQ(session->WordOnDisplay(), 4u);
    EXPECT_EQ(session->Position(), 1);
    EXPECT_EQ(Int("SELECT count(*) FROM main WHERE id = 3"), 0);

    undo::UndoStack stack;
    // The record is moved out of the outcome, so deletion.undo must not be read after this.
    stack.Push(std::move(*deletion.undo));
    const std::optional<study::UndoOutcome> undone = study::TakeBackLast(stack, *session);
    ASSERT_TRUE(undone);
    EXPECT_TRUE(stack.Empty());
    EXPECT_TRUE(undone->sameDeck);
    EXPECT_EQ(undone->note, L"\u201Ck3\u201D is back.");
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{2, 3, 3, 4, 5}));
    EXPECT_EQ(session->Size(), 5);
    // Read after the undo and before the card is drawn, so that the check below covers ShowUndone
    // alone: showing the word again must not count as a view.
    const int viewsBefore = Int("SELECT nbview FROM main WHERE id = 3");
    const StudyView view = study::ShowUndone(*session, *undone);
    ASSERT_TRUE(view.card);
    EXPECT_EQ(session->WordOnDisplay(), 3u);
    EXPECT_EQ(session->Position(), 1);
    EXPECT_EQ(Int("SELECT nbview FROM main WHERE id = 3"), viewsBefore);
}

TEST_F(StudyRulesTest, UndoAfterTheDeckChangedPutsTheWordBackInTheWordListOnly)
{
    session->SetDeck(StudyMode::searchResults, {2, 5});
    session->First();
    undo::UndoStack stack;
    // The outcome is a temporary that ends with this statement, so its record is moved out at
    // once.
    stack.Push(std::move(*study::DeleteWordOnDisplay(*session).undo));
    // The mode is the same and word 5 is in it again, but it is a new deck, so the place in the
    // record no longer applies.
    session->SetDeck(StudyMode::searchResults, {4, 5});
    session->First();

    const std::optional<study::UndoOutcome> undone = study::TakeBackLast(stack, *session);
    ASSERT_TRUE(undone);
    EXPECT_FALSE(undone->sameDeck);
    EXPECT_EQ(undone->note, L"\u201Ck2\u201D is back in the word list.");
    EXPECT_EQ(Int("SELECT count(*) FROM main WHERE id = 2"), 1);
    // Word 2 has its row in main again, but the deck now in use is left alone.
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{4, 5}));
    // The word on display is another: nothing to draw.
    EXPECT_FALSE(study::ShowUndone(*session, *undone).card);
    EXPECT_EQ(session->WordOnDisplay(), 4u);
}

// In the deck of rating 3 (3, 3, 4), rating word 4 with 1 takes it out of
// the deck; taking the rating back brings it in again, at its place.
TEST_F(StudyRulesTest, ARatingTakenBackPutsTheWordBackInItsRatedDeck)
{
    session->SetDeck(RatingFilterDeck(3, "&n;", false));
    ASSERT_EQ(Ids(), (std::vector<Deck::WordId>{3, 3, 4}));
    // Index 2 is the third card, word 4, after the two copies of word 3.
    session->MoveTo(2, CountView::yes, OpenExampleSearch::no);
    ASSERT_EQ(session->WordOnDisplay(), 4u);
    undo::UndoStack stack;
    // With rating 1 the word no longer fits the deck's filter, and the rating call itself takes it
    // out of the deck.
    stack.Push(*study::RateWordOnDisplay(*session, 1, study::RatingKind::rating, someDay, showing).undo);
    ASSERT_EQ(Ids(), (std::vector<Deck::WordId>{3, 3}));

    const std::optional<study::UndoOutcome> undone = study::TakeBackLast(stack, *session);
    ASSERT_TRUE(undone);
    EXPECT_TRUE(undone->sameDeck);
    // A rating taken back has no message, unlike a deletion.
    EXPECT_TRUE(undone->note.empty());
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 4"), 3);
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{3, 3, 4}));
    // TakeBackLast puts the word back in the deck; ShowUndone then moves the session to it.
    study::ShowUndone(*session, *undone);
    EXPECT_EQ(session->WordOnDisplay(), 4u);
    EXPECT_EQ(session->Position(), 2);
}

TEST_F(StudyRulesTest, AnUndoThatFailsLeavesTheStackAndTheFileAsTheyWere)
{
    session->SetDeck(StudyMode::searchResults, {2});
    session->First();
    undo::UndoStack stack;
    stack.Push(*study::RateWordOnDisplay(*session, 4, study::RatingKind::rating, someDay, showing).undo);
    // A trigger is part of the file, so one made through this connection also stops the store's
    // updates. It is added after the rating, so only the undo is refused.
    other.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON main BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_THROW(study::TakeBackLast(stack, *session), StoreError);
    // The record stays on the stack, so the undo can be tried again.
    EXPECT_EQ(stack.Size(), 1u);
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 2"), 4);
    undo::UndoStack empty;
    // An empty stack gives no outcome and does not throw.
    EXPECT_FALSE(study::TakeBackLast(empty, *session).has_value());
}

TEST_F(StudyRulesTest, TheSearchDetourKeepsTheDeckLeftOnceAndComesBackToItsCard)
{
    session->SetDeck(RatingFilterDeck(3, "&n;", false));
    session->First();
    session->Next();
    const Deck::WordId left = *session->WordOnDisplay();
    study::DeckDetour detour;
    // Without a deck left behind there is nothing to come back to.
    EXPECT_FALSE(detour.ComeBack(*session));

    detour.Leave(*session, "Viewed: 7");
    session->SetDeck(StudyMode::searchResults, {5, 2});
    session->First();
    // A second search from the results still leads back to the deck left.
    detour.Leave(*session, "Viewed: 1");
    session->SetDeck(StudyMode::searchResults, {4});
    session->First();
    ASSERT_TRUE(detour.Away());

    // The text handed over at the first Leave comes back, not the one from the second search.
    EXPECT_EQ(detour.ComeBack(*session), wxString("Viewed: 7"));
    EXPECT_FALSE(detour.Away());
    EXPECT_EQ(session->Mode(), StudyMode::categoryDeck);
    EXPECT_EQ(session->WordOnDisplay(), left);
    // Word 3 stands at positions 0 and 1, so the word alone would not show that the session is at
    // the right copy.
    EXPECT_EQ(session->Position(), 1);
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{3, 3, 4}));

    detour.Leave(*session, "x");
    detour.Forget();
    EXPECT_FALSE(detour.ComeBack(*session));
}

TEST(StudyRules, AForgottenWordComesBackTodayAsDoesANewWordGradedHard)
{
    // Grade 1 brings the word back at any review, grade 2 only at its first, and a 3 at neither.
    const struct {
        int grade;
        bool firstReview;
        bool comesBack;
    } cases[] = {{1, false, true}, {1, true, true},  {2, false, false}, {2, true, true},
                 {3, true, false}, {3, false, false}, {4, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(study::ComesBackToday(c.grade, c.firstReview), c.comesBack) << c.grade << " " << c.firstReview;
}

// In the review deck 2 3 4 5 2 (word 2 twice, as a deck may hold it): word 3
// forgotten at position 1 goes five cards on, past the end here, so to the
// end; remembered, word 4 leaves. Undo puts each back where it stood.
TEST_F(StudyRulesTest, MovingOnInTheReviewDeckAndUndoPutTheWordsBack)
{
    session->SetDeck(StudyMode::reviewDeck, {2, 3, 4, 5, 2});
    session->First();
    session->Next();
    undo::UndoStack stack;
    study::RatingOutcome again = study::RateWordOnDisplay(*session, 1, study::RatingKind::grade, someDay, showing);
    // Moving on gets a pointer to the undo record so that the change to the deck can be kept in
    // it. The record is therefore pushed only afterwards: a copy pushed earlier would know the
    // grade but not the move.
    study::MoveOnOutcome next = study::MoveOnAfterGrade(*session, *again.grade, &*again.undo);
    stack.Push(*again.undo);
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{2, 4, 5, 2, 3}));
    ASSERT_TRUE(next.view.card);
    EXPECT_EQ(session->WordOnDisplay(), 4u);
    // The position stays at 1, because word 4 has moved up into the place word 3 left.
    EXPECT_EQ(session->Position(), 1);
    EXPECT_EQ(session->Size(), 5);

    study::RatingOutcome good = study::RateWordOnDisplay(*session, 3, study::RatingKind::grade, someDay, showing);
    // Taking word 4 out of 2, 4, 5, 2, 3 leaves 2, 5, 2, 3, with word 5 now at position 1.
    study::MoveOnAfterGrade(*session, *good.grade, &*good.undo);
    stack.Push(*good.undo);
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{2, 5, 2, 3}));
    EXPECT_EQ(session->WordOnDisplay(), 5u);
    EXPECT_FALSE(study::RoundFinished(*session));

    // The last change goes first: word 4 must be back at index 1 before word 3 can return from the
    // end to its own place in front of it.
    study::ShowUndone(*session, *study::TakeBackLast(stack, *session));
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{2, 4, 5, 2, 3}));
    EXPECT_EQ(session->WordOnDisplay(), 4u);
    study::ShowUndone(*session, *study::TakeBackLast(stack, *session));
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{2, 3, 4, 5, 2}));
    EXPECT_EQ(session->WordOnDisplay(), 3u);
    EXPECT_EQ(session->Position(), 1);
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 0);
}

TEST_F(StudyRulesTest, TheLastWordRememberedFinishesTheRoundAndOutsideItAGradeStepsOn)
{
    session->SetDeck(StudyMode::reviewDeck, {4});
    session->First();
    study::RatingOutcome good = study::RateWordOnDisplay(*session, 3, study::RatingKind::grade, someDay, showing);
    // The undo record is optional here: null is passed when none is to be kept. The deck is now
    // empty, so the view asks for the card to be cleared and brings no new one.
    const study::MoveOnOutcome done = study::MoveOnAfterGrade(*session, *good.grade, nullptr);
    EXPECT_TRUE(done.view.clearCard);
    EXPECT_FALSE(done.view.card);
    EXPECT_FALSE(session->WordOnDisplay());
    EXPECT_TRUE(study::RoundFinished(*session));

    session->SetDeck(StudyMode::searchResults, {2, 5});
    session->First();
    study::RatingOutcome graded = study::RateWordOnDisplay(*session, 1, study::RatingKind::grade, someDay, showing);
    // Grade 1 would move the word further back in the review deck. In search results the order
    // stays as it is and the session goes one card on.
    study::MoveOnAfterGrade(*session, *graded.grade, &*graded.undo);
    EXPECT_EQ(Ids(), (std::vector<Deck::WordId>{2, 5})) << "only the review deck is a round";
    EXPECT_EQ(session->WordOnDisplay(), 5u);
    EXPECT_FALSE(study::RoundFinished(*session));
}
