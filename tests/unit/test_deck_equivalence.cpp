// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory deck beside the statement it replaces: the deck query run
// afresh with " LIMIT 1 OFFSET " for every card. Both run on the same
// fixture database, through the same deletions and ratings.
#include "deck/Deck.h"
#include "deck/DeckPosition.h"
#include "deck/DeckQueries.h"
#include "store/Schema.h"
#include "store/Statements.h"

#include "WordFixture.h"

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace {

using WordId = Deck::WordId;
using Fetched = std::optional<WordId>;

// Inserted out of id order, so that only ORDER BY gives word order.
const FixtureWord fixtureWords[] = {
    DeckWord(50, 4, {L"&n;"}),
    DeckWord(10, 4, {L"&n;"}),
    DeckWord(30, 4, {L"&n;", L"&vs;"}),
    DeckWord(20, 1, {L"&n;"}),
    DeckWord(40, 4, {L"&n;", L"&n;"}),  // a duplicate category row
    DeckWord(70, 4, {L"&n;"}),
    DeckWord(60, 2, {L"&vs;"}),
    DeckWord(80, 3, {L"&n;"}),
    WithoutMainRow(DeckWord(90, 0, {L"&n;"})),  // no row in main
    DeckWord(15, 4, {L"&vs;"}),
    DeckWord(25, 3, {L"&vs;"}),
};

class WordFixture {
public:
    WordFixture()
    {
        db.Open(":memory:");
        CreateWordSchema(db);
        InsertFixtureWords(db, fixtureWords);
    }

    std::vector<WordId> Rows(const wxString& query) { return QueryRows<WordId>(db, query); }
    int Count(const wxString& query) { return QueryCount(db, query); }

    // The word the program fetched before the deck was kept in memory.
    Fetched SqlAt(const wxString& query, int position)
    {
        Fetched found;
        wxSQLite3ResultSet rows = db.ExecuteQuery(FetchStatement(query, position));
        while (rows.NextRow())
            found = static_cast<WordId>(rows.GetInt(0, 0));
        return found;
    }

    // As the program builds a deck: the ids read once, the size counted.
    int Load(Deck& deck, const wxString& query, bool random, int ratingFilter)
    {
        deck.Reset(Rows(query), random, ratingFilter);
        return Count(query);
    }

    void Delete(Deck& deck, WordId id)
    {
        wxSQLite3Transaction deletion(&db);
        for (int step = 0; step < statements::deletionCount; ++step)
            db.ExecuteUpdate(statements::DeleteWord(step, id));
        deletion.Commit();
        deck.WordDeleted(id);
    }

    void Rate(Deck& deck, WordId id, int rating)
    {
        db.ExecuteUpdate(statements::RateWord(rating, id));
        deck.WordRated(id, rating);
    }

    int RatingOf(WordId id)
    {
        wxSQLite3ResultSet rows = db.ExecuteQuery(statements::SelectRatingOf(Deck::SignedId(id)));
        return rows.NextRow() ? rows.GetInt(0, 0) : 0;
    }

    wxSQLite3Database db;
};

// Positions from before the start to past the end of the deck as counted at
// the build, which is where the arithmetic can take them.
void ExpectSameAtEveryPosition(WordFixture& words, const wxString& query, Deck& deck, int deckSize)
{
    for (int position = -2; position <= deckSize + 2; ++position) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        EXPECT_EQ(deck.At(position), words.SqlAt(query, position));
    }
}

// ---------------------------------------------------------------------------
// Word order, each of the four query forms

struct DeckForm {
    const char* name;
    wxString query;
    int ratingFilter;
};

void PrintTo(const DeckForm& form, std::ostream* out)
{
    *out << form.name;
}

const DeckForm deckForms[] = {
    {"NounOnly", CategoryDeckQuery("&n;", OrderTerm(false)), 0},
    {"Category", CategoryDeckQuery("&vs;", OrderTerm(false)), 0},
    {"QualifiedCategory", RatingFilterDeckQuery(0, "&n;", OrderTerm(false)), 0},
    {"Rated", RatingFilterDeckQuery(4, "&n;", OrderTerm(false)), 4},
};

class DeckInWordOrder : public testing::TestWithParam<DeckForm> {
protected:
    void SetUp() override { deckSize = words.Load(deck, GetParam().query, false, GetParam().ratingFilter); }

    const wxString& Query() const { return GetParam().query; }

    WordFixture words;
    Deck deck;
    int deckSize = 0;
};

TEST_P(DeckInWordOrder, SameWordAtEveryPosition)
{
    ASSERT_GE(deckSize, 3);
    EXPECT_EQ(deck.Size(), static_cast<std::size_t>(deckSize));
    ExpectSameAtEveryPosition(words, Query(), deck, deckSize);
}

TEST_P(DeckInWordOrder, WordsBehindADeletionMoveUp)
{
    const struct {
        const char* which;
        int position;  // -1: the last word of the deck as it stands
    } deletions[] = {{"second word", 1}, {"first word", 0}, {"last word", -1}, {"new first word", 0}};
    for (const auto& deletion : deletions) {
        SCOPED_TRACE(deletion.which);
        const int position = deletion.position >= 0 ? deletion.position : static_cast<int>(deck.Size()) - 1;
        const Fetched id = words.SqlAt(Query(), position);
        ASSERT_TRUE(id);
        words.Delete(deck, *id);
        ExpectSameAtEveryPosition(words, Query(), deck, deckSize);
    }
}

TEST_P(DeckInWordOrder, DeletingAWordOutsideTheDeckChangesNothing)
{
    // The card of the last deck stays on display when a new deck is empty,
    // and can still be deleted from there.
    const std::vector<WordId> inDeck = words.Rows(Query());
    for (const FixtureWord& word : fixtureWords) {
        const WordId id = static_cast<WordId>(word.id);
        if (std::find(inDeck.begin(), inDeck.end(), id) == inDeck.end()) {
            SCOPED_TRACE(word.id);
            words.Delete(deck, id);
            ExpectSameAtEveryPosition(words, Query(), deck, deckSize);
            EXPECT_EQ(words.Rows(Query()), inDeck);
            return;
        }
    }
    FAIL() << "every fixture word is in the deck";
}

TEST_P(DeckInWordOrder, RatingAWordOutAndBackIn)
{
    const std::vector<WordId> atBuild = words.Rows(Query());
    // The word at position 1, and the word with two category rows.
    for (const WordId id : {atBuild[1], WordId{40}}) {
        const int original = words.RatingOf(id);
        for (const int rating : {1, 2, 3, 4, original}) {
            SCOPED_TRACE(testing::Message() << "word " << id << " rated " << rating);
            words.Rate(deck, id, rating);
            ExpectSameAtEveryPosition(words, Query(), deck, deckSize);
        }
        EXPECT_EQ(words.Rows(Query()), atBuild);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DeckInWordOrder, testing::ValuesIn(deckForms),
                         [](const testing::TestParamInfo<DeckForm>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Word order, scenarios of a study session

TEST(DeckSession, DeletingTheNextToLastWordLeavesNothingAtTheLastPosition)
{
    WordFixture words;
    Deck deck;
    const wxString query = CategoryDeckQuery("&n;", OrderTerm(false));
    const int deckSize = words.Load(deck, query, false, 0);
    int position = deckSize - 2;
    words.Delete(deck, *words.SqlAt(query, position));

    position = NextPosition(position, deckSize);
    EXPECT_EQ(position, deckSize - 1);
    EXPECT_EQ(words.SqlAt(query, position), std::nullopt);
    EXPECT_EQ(deck.At(position), std::nullopt);

    position = NextPosition(position, deckSize);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(deck.At(position), words.SqlAt(query, position));
    EXPECT_TRUE(deck.At(position));
}

TEST(DeckSession, StepAndDeleteAlongTheWholeDeck)
{
    WordFixture words;
    Deck deck;
    const wxString query = RatingFilterDeckQuery(0, "&n;", OrderTerm(false));
    const int deckSize = words.Load(deck, query, false, 0);
    // Delete every second card shown, as a learner clearing out a deck does.
    int position = -1;
    for (int step = 0; step < 3 * deckSize; ++step) {
        position = NextPosition(position, deckSize);
        SCOPED_TRACE(testing::Message() << "step " << step << ", position " << position);
        const Fetched shown = words.SqlAt(query, position);
        ASSERT_EQ(deck.At(position), shown);
        if (shown && step % 2 == 1)
            words.Delete(deck, *shown);
    }
    ExpectSameAtEveryPosition(words, query, deck, deckSize);
}

TEST(DeckSession, SeveralWordsRatedOutComeBackInAnyOrder)
{
    WordFixture words;
    Deck deck;
    const wxString query = RatingFilterDeckQuery(4, "&n;", OrderTerm(false));
    const int deckSize = words.Load(deck, query, false, 4);
    const std::vector<WordId> atBuild = words.Rows(query);
    for (const WordId id : {10u, 50u, 70u, 40u}) {
        SCOPED_TRACE(testing::Message() << "out " << id);
        words.Rate(deck, id, 1);
        ExpectSameAtEveryPosition(words, query, deck, deckSize);
    }
    for (const WordId id : {70u, 40u, 10u, 50u}) {
        SCOPED_TRACE(testing::Message() << "back " << id);
        words.Rate(deck, id, 4);
        ExpectSameAtEveryPosition(words, query, deck, deckSize);
    }
    EXPECT_EQ(words.Rows(query), atBuild);
}

TEST(DeckSession, AWordRatedOutAndDeletedStaysOut)
{
    // The rated-out word is still on display, so it can be deleted and then
    // rated again; the rating finds no row and must bring nothing back.
    WordFixture words;
    Deck deck;
    const wxString query = RatingFilterDeckQuery(4, "&n;", OrderTerm(false));
    const int deckSize = words.Load(deck, query, false, 4);
    words.Rate(deck, 40, 2);
    words.Delete(deck, 40);
    words.Rate(deck, 40, 4);
    ExpectSameAtEveryPosition(words, query, deck, deckSize);
    EXPECT_EQ(words.Count(query), deckSize - 2);
}

TEST(DeckSession, RatingOnlyMattersToTheDeckBuiltLast)
{
    // A word rated out of one rated deck is no longer "out" in the next:
    // rating it again there must not add it a second time.
    WordFixture words;
    Deck deck;
    const wxString rated4 = RatingFilterDeckQuery(4, "&n;", OrderTerm(false));
    words.Load(deck, rated4, false, 4);
    words.Rate(deck, 10, 1);
    const wxString rated1 = RatingFilterDeckQuery(1, "&n;", OrderTerm(false));
    const int deckSize = words.Load(deck, rated1, false, 1);
    ASSERT_EQ(deckSize, 2);
    words.Rate(deck, 10, 1);
    ExpectSameAtEveryPosition(words, rated1, deck, deckSize);
    words.Rate(deck, 20, 4);
    words.Rate(deck, 20, 1);
    ExpectSameAtEveryPosition(words, rated1, deck, deckSize);
}

// ---------------------------------------------------------------------------
// Random order

void ExpectOnlyMembersDrawn(WordFixture& words, const wxString& query, Deck& deck, int deckSize)
{
    const std::vector<WordId> rows = words.Rows(query);
    const std::set<WordId> members(rows.begin(), rows.end());
    for (int round = 0; round < 20; ++round) {
        for (int position = -2; position <= deckSize + 2; ++position) {
            SCOPED_TRACE(testing::Message() << "position " << position);
            const bool pastTheEnd = position >= static_cast<int>(rows.size());
            const Fetched fromDeck = deck.At(position);
            const Fetched fromSql = words.SqlAt(query, position);
            EXPECT_EQ(fromDeck.has_value(), !pastTheEnd);
            EXPECT_EQ(fromSql.has_value(), !pastTheEnd);
            if (fromDeck) {
                EXPECT_EQ(members.count(*fromDeck), 1u);
            }
            if (fromSql) {
                EXPECT_EQ(members.count(*fromSql), 1u);
            }
        }
    }
}

class DeckInRandomOrder : public testing::TestWithParam<DeckForm> {
protected:
    void SetUp() override
    {
        query = GetParam().query;
        query.Replace("ORDER BY main_id", "ORDER BY RANDOM()");
        deckSize = words.Load(deck, query, true, GetParam().ratingFilter);
    }

    WordFixture words;
    Deck deck{7u};
    wxString query;
    int deckSize = 0;
};

TEST_P(DeckInRandomOrder, DrawsOnlyWordsOfTheDeckAsItStands)
{
    EXPECT_TRUE(query.EndsWith("ORDER BY RANDOM()"));
    ExpectOnlyMembersDrawn(words, query, deck, deckSize);

    const WordId deleted = words.Rows(query).front();
    words.Delete(deck, deleted);
    SCOPED_TRACE("after a deletion");
    ExpectOnlyMembersDrawn(words, query, deck, deckSize);
}

TEST_P(DeckInRandomOrder, RatingOutAndBackIn)
{
    const WordId id = 40;
    words.Rate(deck, id, 1);
    {
        SCOPED_TRACE("rated out");
        ExpectOnlyMembersDrawn(words, query, deck, deckSize);
    }
    words.Rate(deck, id, 4);
    SCOPED_TRACE("rated back");
    ExpectOnlyMembersDrawn(words, query, deck, deckSize);
}

INSTANTIATE_TEST_SUITE_P(Forms, DeckInRandomOrder, testing::ValuesIn(deckForms),
                         [](const testing::TestParamInfo<DeckForm>& info) { return info.param.name; });

// At any one position every row of the deck is equally likely, so a word
// with two category rows comes up twice as often, as in a new shuffle by the
// database. The bound is far outside chance (about 15 standard deviations).
void ExpectUniformDraws(Deck& deck, const std::vector<WordId>& rows)
{
    std::map<WordId, int> rowsOf;
    for (const WordId id : rows)
        ++rowsOf[id];
    const int draws = 20000;
    for (const int position : {0, static_cast<int>(rows.size()) - 1}) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        std::map<WordId, int> seen;
        for (int i = 0; i < draws; ++i) {
            const Fetched id = deck.At(position);
            ASSERT_TRUE(id);
            ++seen[*id];
        }
        EXPECT_EQ(seen.size(), rowsOf.size());
        for (const auto& [id, count] : rowsOf) {
            SCOPED_TRACE(testing::Message() << "word " << id);
            const double expected = double(draws) * count / rows.size();
            EXPECT_NEAR(seen[id], expected, 0.3 * expected);
        }
    }
}

TEST(DeckRandomDraws, EveryRowAsLikelyAsTheOthers)
{
    WordFixture words;
    const wxString query = RatingFilterDeckQuery(0, "&n;", OrderTerm(true));
    const std::vector<WordId> rows = words.Rows(query);
    ASSERT_EQ(std::count(rows.begin(), rows.end(), 40u), 2);

    Deck seeded(12345u);
    words.Load(seeded, query, true, 0);
    ExpectUniformDraws(seeded, rows);

    // The program's own deck, seeded from the system.
    Deck unseeded;
    words.Load(unseeded, query, true, 0);
    ExpectUniformDraws(unseeded, rows);
}

TEST(DeckRandomDraws, AfterADeletionOrARatingTheRestAreEquallyLikely)
{
    WordFixture words;
    Deck deck(99u);
    const wxString query = RatingFilterDeckQuery(4, "&n;", OrderTerm(true));
    words.Load(deck, query, true, 4);
    words.Delete(deck, 50);
    {
        SCOPED_TRACE("after deleting 50");
        ExpectUniformDraws(deck, words.Rows(query));
    }
    words.Rate(deck, 40, 2);
    words.Rate(deck, 40, 4);
    SCOPED_TRACE("after rating 40 out and back");
    ExpectUniformDraws(deck, words.Rows(query));
}

TEST(DeckRandomDraws, TheDatabaseShuffleAlsoReachesEveryWord)
{
    WordFixture words;
    const wxString query = RatingFilterDeckQuery(0, "&n;", OrderTerm(true));
    const std::set<WordId> members = [&] {
        const std::vector<WordId> rows = words.Rows(query);
        return std::set<WordId>(rows.begin(), rows.end());
    }();
    std::set<WordId> seen;
    // Missing one of 8 words in 300 draws has a chance of about 1e-15.
    for (int i = 0; i < 300; ++i) {
        const Fetched id = words.SqlAt(query, i % 9);
        ASSERT_TRUE(id);
        ASSERT_EQ(members.count(*id), 1u);
        seen.insert(*id);
    }
    EXPECT_EQ(seen, members);
}

TEST(DeckMemory, FourBytesPerWord)
{
    EXPECT_EQ(sizeof(Deck::WordId), 4u);
}

} // namespace
