// SPDX-License-Identifier: GPL-3.0-or-later
// Common words only and the order by frequency: every deck narrowed to the
// words with a priority mark, or ordered by their rank with ties in word
// order; the query text selects what the program reads; with both off the
// deck is the described one, statement and ids alike.
#include "deck/CommonWords.h"
#include "deck/KeptDecks.h"
#include "deck/WordDeletion.h"
#include "store/Schema.h"
#include "undo/WordSnapshot.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Ids = std::vector<Deck::WordId>;

class CommonWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = wxFileName::CreateTempFileName("vokabo-common-");
        wxRemoveFile(path);
        wxSQLite3Database fixture;
        fixture.Open(path);
        fixture.Begin();
        CreateWordSchema(fixture);
        // Nouns 1 to 8 (3 twice, 2 with a second code), a verb 9; marks on
        // 2 (band 5), 3 (EDICT's "(P)"), 5 and 6 (the same band) and 9.
        fixture.ExecuteUpdate(
            "INSERT INTO main (id, frequency_id) VALUES (1, 0), (2, 3), (3, 3), (4, 0), (5, 1), (6, 3), (7, 0), (8, 3),"
            " (9, 3);"
            "INSERT INTO category (main_id, category) VALUES (8, '&n;'), (1, '&n;'), (2, '&n;'), (2, '&vs;'),"
            " (3, '&n;'), (3, '&n;'), (4, '&n;'), (5, '&n;'), (6, '&n;'), (7, '&n;'), (9, '&v1;');"
            "INSERT INTO priority (main_id, rank, tags) VALUES (2, 5, 'nf05'), (3, 50, 'P'), (6, 12, 'nf12'),"
            " (5, 12, 'nf12 news1'), (9, 49, 'ichi1');");
        fixture.Commit();
        fixture.Close();
        db.Open(path);
    }
    void TearDown() override { wxRemoveFile(path); }

    Ids QueryRows(const wxString& query)
    {
        Ids rows;
        db.ForEachInt(query, [&rows](int id) { rows.push_back(static_cast<Deck::WordId>(id)); });
        return rows;
    }

    static std::vector<DeckDefinition> Decks(bool randomOrder)
    {
        std::vector<DeckDefinition> decks;
        for (const char* code : {"&n;", "&vs;", "&v1;", ""}) {
            decks.push_back(CategoryDeck(code, randomOrder));
            for (int rating = 0; rating <= 4; ++rating)
                decks.push_back(RatingFilterDeck(rating, code, randomOrder));
        }
        return decks;
    }

    wxInitializer wx;
    wxString path;
    WordDatabase db;
};

TEST_F(CommonWordsTest, BothOffLeavesEveryDeckAsItIs)
{
    for (bool randomOrder : {false, true}) {
        for (const DeckDefinition& deck : Decks(randomOrder)) {
            SCOPED_TRACE(deck.query.utf8_string());
            const DeckDefinition same = WithCommonWords(deck, {});
            EXPECT_EQ(same.query, deck.query);
            EXPECT_EQ(same.wordOrderQuery, deck.wordOrderQuery);
            EXPECT_EQ(LoadCommonDeckIds(db, deck, {}), LoadDeckIds(db, deck));
        }
    }
    // Frequency order alone changes nothing in random order.
    const DeckDefinition random = CategoryDeck("&n;", true);
    EXPECT_EQ(WithCommonWords(random, {false, true}).query, random.query);
}

TEST_F(CommonWordsTest, TheQueryTextSelectsWhatTheProgramReads)
{
    for (bool randomOrder : {false, true}) {
        for (const CommonWordChoice choice : {CommonWordChoice{true, false}, CommonWordChoice{false, true},
                                              CommonWordChoice{true, true}}) {
            for (const DeckDefinition& deck : Decks(randomOrder)) {
                const DeckDefinition narrowed = WithCommonWords(deck, choice);
                SCOPED_TRACE(narrowed.query.utf8_string());
                Ids expected = QueryRows(narrowed.query);
                Ids loaded = LoadCommonDeckIds(db, deck, choice);
                if (randomOrder) {
                    std::sort(expected.begin(), expected.end());
                    std::sort(loaded.begin(), loaded.end());
                    EXPECT_TRUE(narrowed.query.EndsWith("RANDOM()"));
                }
                EXPECT_EQ(loaded, expected);
                // Counted as the described decks are.
                int count = -1;
                db.ForEachInt("SELECT count(main_id) FROM (" + narrowed.query + ");", [&count](int n) { count = n; });
                EXPECT_EQ(count, static_cast<int>(loaded.size()));
            }
        }
    }
}

TEST_F(CommonWordsTest, CommonOnlyKeepsTheMarkedWordsInWordOrder)
{
    EXPECT_EQ(LoadCommonDeckIds(db, CategoryDeck("&n;", false), {true, false}), (Ids{3, 3, 5, 6}));
    EXPECT_EQ(LoadCommonDeckIds(db, RatingFilterDeck(0, "&n;", false), {true, false}), (Ids{2, 3, 3, 5, 6}));
    EXPECT_EQ(LoadCommonDeckIds(db, RatingFilterDeck(3, "&n;", false), {true, false}), (Ids{2, 3, 3, 6}));
    EXPECT_EQ(LoadCommonDeckIds(db, CategoryDeck("&v1;", true), {true, false}), (Ids{9}));
}

TEST_F(CommonWordsTest, ByFrequencyPutsBandsFirstThenTagsThenPTiesInWordOrderUnmarkedLast)
{
    EXPECT_EQ(LoadCommonDeckIds(db, RatingFilterDeck(0, "&n;", false), {false, true}),
              (Ids{2, 5, 6, 3, 3, 1, 4, 7, 8}));
    EXPECT_EQ(LoadCommonDeckIds(db, RatingFilterDeck(0, "&n;", false), {true, true}), (Ids{2, 5, 6, 3, 3}));
}

TEST_F(CommonWordsTest, AWordRatedOutOfARatedDeckByFrequencyAndBackInReturnsToItsPlace)
{
    const Ids built = LoadCommonDeckIds(db, RatingFilterDeck(3, "&n;", false), {false, true});
    ASSERT_FALSE(std::is_sorted(built.begin(), built.end())) << "the fixture must order by more than the id";
    for (std::size_t at = 0; at < built.size(); ++at) {
        SCOPED_TRACE(at);
        Deck deck;
        deck.Reset(built, false, 3);
        deck.WordRated(built[at], 1);
        deck.WordRated(built.back(), 2);
        deck.WordRated(built[at], 3);
        deck.WordRated(built.back(), 3);
        EXPECT_EQ(deck.Ids(), built);
    }
}

// The importer's rank (word_rank), when the file has it, orders the deck;
// a word it lacks (a file changed after the import) comes after the ranked
// ones, by its priority mark. The ranks here run against word order and
// against the marks, so that each key shows.
class RankedWordsTest : public CommonWordsTest {
protected:
    void SetUp() override
    {
        CommonWordsTest::SetUp();
        db.Execute("INSERT INTO word_rank (main_id, rank) VALUES (7, 1), (3, 2), (1, 3), (9, 4), (6, 5), (8, 6)",
                   {});
    }
};

TEST_F(RankedWordsTest, ByFrequencyFollowsTheRankThenTheMarksOfUnrankedWords)
{
    // Unranked: 2 (band 5), 5 (band 12), 4 (no mark).
    EXPECT_EQ(LoadCommonDeckIds(db, RatingFilterDeck(0, "&n;", false), {false, true}),
              (Ids{7, 3, 3, 1, 6, 8, 2, 5, 4}));
    // Common words only keeps its meaning: the words with a mark.
    EXPECT_EQ(LoadCommonDeckIds(db, RatingFilterDeck(0, "&n;", false), {true, true}), (Ids{3, 3, 6, 2, 5}));
    EXPECT_EQ(InFrequencyOrder(db, {1, 2, 3, 4, 5, 6, 7, 8, 9}), (Ids{7, 3, 1, 9, 6, 8, 2, 5, 4}));
}

TEST_F(RankedWordsTest, TheQueryTextSelectsWhatTheProgramReads)
{
    for (const CommonWordChoice choice : {CommonWordChoice{false, true}, CommonWordChoice{true, true}}) {
        for (const DeckDefinition& deck : Decks(false)) {
            const DeckDefinition narrowed = WithCommonWords(deck, choice);
            SCOPED_TRACE(narrowed.query.utf8_string());
            EXPECT_EQ(LoadCommonDeckIds(db, deck, choice), QueryRows(narrowed.query));
        }
    }
}

TEST_F(CommonWordsTest, AFileWithoutPriorityMarksHasNoCommonWords)
{
    db.Execute("DROP TABLE priority", {});
    WordDatabase older;
    older.Open(path);
    EXPECT_TRUE(LoadCommonDeckIds(older, CategoryDeck("&n;", false), {true, false}).empty());
    EXPECT_EQ(LoadCommonDeckIds(older, CategoryDeck("&n;", false), {false, true}),
              LoadDeckIds(older, CategoryDeck("&n;", false)));
}

// The decks kept ready in the file (deck/KeptDecks.h) must give what the
// described statements select, for every deck and choice, right after they
// are built and after each deletion and undo kept in step; a change made
// without them leaves them stale, and the statements decide again.
class KeptDecksTest : public RankedWordsTest {
protected:
    void SetUp() override
    {
        RankedWordsTest::SetUp();
        // A verb with a second code and a mark, a noun that has a rank but
        // no mark: a deletion and its undo touch several lists of each.
        for (const char* rows : {"INSERT INTO main (id, frequency_id) VALUES (10, 0), (11, 0)",
                                 "INSERT INTO category (main_id, category) VALUES (10, '&v1;'), (10, '&vs;'), (11, '&n;')",
                                 "INSERT INTO priority (main_id, rank, tags) VALUES (10, 3, 'nf03')",
                                 "INSERT INTO word_rank (main_id, rank) VALUES (11, 7), (10, 8)"})
            db.Execute(rows, {});
        BuildKeptDecks(db);
    }

    // Every deck the window builds by category or rating filter, under every
    // choice, against its described statement; and whether the rows were the
    // kept ones.
    void ExpectEveryDeckAsDescribed(bool kept)
    {
        for (const CommonWordChoice choice : {CommonWordChoice{}, CommonWordChoice{true, false},
                                              CommonWordChoice{false, true}, CommonWordChoice{true, true}}) {
            for (const DeckDefinition& deck : Decks(false)) {
                const DeckDefinition narrowed = WithCommonWords(deck, choice);
                SCOPED_TRACE(narrowed.query.utf8_string());
                EXPECT_EQ(LoadCommonDeckIds(db, deck, choice), QueryRows(narrowed.query));
                const KeptDeckKey key{deck.code, deck.nounOnly, choice.commonOnly, choice.frequencyOrder};
                EXPECT_EQ((deck.ratingFilter == 0 ? ReadKeptDeck(db, key) : ReadKeptRatedDeck(db, key, deck.ratingFilter))
                              .has_value(),
                          kept);
            }
        }
    }

    void Undo(const undo::WordSnapshot& snapshot)
    {
        WordDatabase::Transaction change(db);
        undo::RestoreWord(db, snapshot);
        change.Commit();
    }
};

TEST_F(KeptDecksTest, AreTheDescribedDecksOnceBuilt)
{
    ExpectEveryDeckAsDescribed(true);
    // Hand-checked against the fixture: nouns alone, by rank then marks.
    EXPECT_EQ(ReadKeptDeck(db, {"&n;", true, false, true}), (Ids{7, 3, 3, 1, 6, 8, 11, 5, 4}));
    EXPECT_EQ(ReadKeptDeck(db, {"&vs;", false, false, false}), (Ids{2, 10}));
    // A code no word has is an empty deck, not a missing one.
    EXPECT_EQ(ReadKeptDeck(db, {"&adj-na;", false, true, true}), Ids{});
}

TEST_F(KeptDecksTest, StayTheDescribedDecksThroughDeletionsAndTheirUndo)
{
    // Each word on its own: deleted, checked, put back, checked; then all
    // deleted one after another and put back in another order.
    const std::vector<long long> words = {3, 2, 10, 11, 7, 9, 4};
    for (const long long word : words) {
        SCOPED_TRACE(word);
        const undo::WordSnapshot snapshot = undo::SnapshotWord(db, word);
        DeleteWord(db, static_cast<Deck::WordId>(word), 0);
        ExpectEveryDeckAsDescribed(true);
        Undo(snapshot);
        ExpectEveryDeckAsDescribed(true);
    }
    std::vector<undo::WordSnapshot> snapshots;
    for (const long long word : words) {
        snapshots.push_back(undo::SnapshotWord(db, word));
        DeleteWord(db, static_cast<Deck::WordId>(word), 0);
    }
    ExpectEveryDeckAsDescribed(true);
    for (const undo::WordSnapshot& snapshot : {snapshots[2], snapshots[0], snapshots[5], snapshots[1], snapshots[6],
                                               snapshots[3], snapshots[4]})
        Undo(snapshot);
    ExpectEveryDeckAsDescribed(true);
}

TEST_F(KeptDecksTest, AWordPutBackWithOtherCodesTakesItsPlacesInTheirLists)
{
    // Rows put back that differ from those deleted (a snapshot of another
    // computer's file, say): the noun-only noun 11 back as a verb and a
    // noun, the verb 10 back as a noun alone.
    for (const auto& [word, codes] : std::vector<std::pair<long long, std::vector<const char*>>>{
             {11, {"&v1;", "&n;"}}, {10, {"&n;"}}, {4, {"&n;", "&n;"}}}) {
        SCOPED_TRACE(word);
        undo::WordSnapshot snapshot = undo::SnapshotWord(db, word);
        DeleteWord(db, static_cast<Deck::WordId>(word), 0);
        for (undo::TableRows& rows : snapshot.tables) {
            if (rows.table != "category")
                continue;
            const undo::StoredRow first = rows.rows.at(0);
            rows.rows.clear();
            for (const char* code : codes) {
                undo::StoredRow row = first;
                row.rowId = 1000 + static_cast<long long>(rows.rows.size()) + 10 * word;
                row.values[1] = wxString(code);
                rows.rows.push_back(row);
            }
        }
        Undo(snapshot);
        ExpectEveryDeckAsDescribed(true);
    }
}

TEST_F(KeptDecksTest, ARatedDeckFollowsEveryRatingWithoutARebuild)
{
    // A rating is no change to the kept lists: the rated decks read the
    // ratings as they are now.
    for (const char* rating : {"UPDATE main SET frequency_id = 3 WHERE id IN (11, 10, 7)",
                               "UPDATE main SET frequency_id = 1 WHERE id = 3", "UPDATE main SET frequency_id = 0"}) {
        SCOPED_TRACE(rating);
        db.Execute(rating, {});
        ExpectEveryDeckAsDescribed(true);
    }
}

TEST_F(KeptDecksTest, AChangeMadeWithoutThemLeavesThemStaleAndTheStatementsDecide)
{
    for (const char* change : {"INSERT INTO category (main_id, category) VALUES (12, '&n;')",
                               "DELETE FROM category WHERE main_id = 2 AND category = '&vs;'",
                               "UPDATE category SET category = '&vs;' WHERE main_id = 1",
                               "INSERT INTO priority (main_id, rank, tags) VALUES (1, 1, 'nf01')",
                               "UPDATE priority SET rank = 1 WHERE main_id = 6",
                               "DELETE FROM priority WHERE main_id = 3",
                               "UPDATE word_rank SET rank = 0 WHERE main_id = 8",
                               "DELETE FROM word_rank WHERE main_id = 7",
                               "INSERT INTO word_rank (main_id, rank) VALUES (4, 20)"}) {
        SCOPED_TRACE(change);
        BuildKeptDecks(db);
        db.Execute(change, {});
        ExpectEveryDeckAsDescribed(false);
        // Nor does a deletion after it make them current again.
        DeleteWord(db, 5, 0);
        ExpectEveryDeckAsDescribed(false);
        BuildKeptDecks(db);
        ExpectEveryDeckAsDescribed(true);
    }
}

TEST_F(CommonWordsTest, AFileWithoutKeptDecksReadsEveryDeckByItsStatement)
{
    EXPECT_FALSE(ReadKeptDeck(db, {"&n;", true, false, false}).has_value());
    // The same file with the feature tables gone, as before they existed.
    db.Execute("DROP TABLE kept_deck", {});
    db.Execute("DROP TABLE kept_deck_state", {});
    WordDatabase older;
    older.Open(path);
    EXPECT_FALSE(ReadKeptDeck(older, {"&n;", true, false, false}).has_value());
    EXPECT_EQ(LoadCommonDeckIds(older, CategoryDeck("&n;", false), {true, true}),
              QueryRows(WithCommonWords(CategoryDeck("&n;", false), {true, true}).query));
}

} // namespace
