// SPDX-License-Identifier: GPL-3.0-or-later
// The study session on files the program accepts but its own importer does
// not make: NULL ids, negative ids, a word deleted by another program. Each
// case is compared with what the deck statements give on the same file. And
// the changes of one action made in one transaction: a statement that fails
// part-way (a trigger that raises) leaves everything as it was.
#include "deck/DeckQueries.h"
#include "deck/SavedPlace.h"
#include "deck/StudySession.h"
#include "store/Statements.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/init.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The seven tables without any constraint, as another program may make
// them, and the feature tables.
const char* const looseSchema =
    "CREATE TABLE main (id INTEGER, frequency_id INTEGER, nbview INTEGER);"
    "CREATE TABLE kanji (main_id INTEGER, kanji TEXT);"
    "CREATE TABLE hirakata (main_id INTEGER, hirakata TEXT);"
    "CREATE TABLE english (main_id INTEGER, english TEXT);"
    "CREATE TABLE category (main_id INTEGER, category TEXT);"
    "CREATE TABLE pref (id INTEGER, pref INTEGER);"
    "CREATE TABLE quitstate (id INTEGER, quitstate INTEGER);"
    "INSERT INTO pref VALUES (1, 0), (2, 0); INSERT INTO quitstate VALUES (1, 0), (2, 0);";

struct Word {
    int id;
    int rating;
    std::vector<const char*> codes;
};

class StudySessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-session-");
        other.Open(path);
        other.ExecuteUpdate(looseSchema);
    }
    void TearDown() override
    {
        session.reset();
        db.reset();
        other.Close();
        RemoveScratchDatabase(path);
    }

    void Add(const std::vector<Word>& words)
    {
        for (const Word& word : words) {
            other.ExecuteUpdate(
                wxString::Format("INSERT INTO main VALUES (%d, %d, 0)", word.id, word.rating));
            other.ExecuteUpdate(wxString::Format("INSERT INTO kanji VALUES (%d, 'k%d')", word.id, word.id));
            other.ExecuteUpdate(wxString::Format("INSERT INTO hirakata VALUES (%d, 'h%d')", word.id, word.id));
            for (const char* code : word.codes)
                other.ExecuteUpdate(wxString::Format("INSERT INTO category VALUES (%d, '%s')", word.id, code));
        }
    }

    StudySession& Open()
    {
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        session = std::make_unique<StudySession>(*db);
        return *session;
    }

    // What the deck statements give: the rows of the query without the NULLs
    // (no card can be fetched for them), and the count statement.
    std::vector<Deck::WordId> Described(const wxString& query)
    {
        std::vector<Deck::WordId> ids;
        wxSQLite3ResultSet rows = other.ExecuteQuery(query);
        while (rows.NextRow()) {
            if (!rows.IsNull(0))
                ids.push_back(static_cast<Deck::WordId>(rows.GetInt(0)));
        }
        return ids;
    }
    int DescribedCount(const wxString& query)
    {
        return other.ExecuteScalar(CountStatement(query));
    }

    // The words a session shows, stepping from the first card through the
    // whole deck.
    std::vector<Deck::WordId> Stepped(StudySession& study)
    {
        std::vector<Deck::WordId> shown;
        StudyView view = study.First();
        for (int step = 0; step < study.Size() && view.card; ++step) {
            shown.push_back(*study.WordOnDisplay());
            if (step + 1 < study.Size())
                view = study.Next();
        }
        return shown;
    }

    wxInitializer wx;
    wxString path;
    wxSQLite3Database other;
    std::unique_ptr<WordDatabase> db;
    std::unique_ptr<StudySession> session;
};

} // namespace

TEST_F(StudySessionTest, NullIdsAreNoCardsAndTheDeckCountSkipsThem)
{
    Add({{2, 0, {"&vs;"}}, {3, 0, {"&vs;"}}, {4, 0, {"&n;"}}});
    other.ExecuteUpdate("INSERT INTO category VALUES (NULL, '&vs;')");
    StudySession& study = Open();
    const DeckDefinition deck = CategoryDeck("&vs;", false);
    study.SetDeck(deck);
    EXPECT_EQ(study.Size(), DescribedCount(deck.query));
    EXPECT_EQ(study.CurrentDeck().Ids(), Described(deck.query));
    EXPECT_EQ(Stepped(study), Described(deck.query));
}

TEST_F(StudySessionTest, NullIdAmongOtherCodesEmptiesTheNounOnlyDeckAsNotInDoes)
{
    Add({{2, 0, {"&n;"}}, {3, 0, {"&n;"}}});
    StudySession& study = Open();
    const DeckDefinition deck = CategoryDeck("&n;", false);
    study.SetDeck(deck);
    ASSERT_EQ(study.Size(), 2);
    other.ExecuteUpdate("INSERT INTO category VALUES (NULL, '&v1;')");
    study.SetDeck(deck);
    EXPECT_EQ(DescribedCount(deck.query), 0);
    EXPECT_EQ(study.Size(), 0);
    EXPECT_FALSE(study.First().card);
}

TEST_F(StudySessionTest, NegativeIdsStandInSignedOrderAndComeBackThereWhenRatedBackIn)
{
    Add({{3, 4, {"&n;"}}, {-5, 4, {"&n;"}}, {-1, 4, {"&n;"}}, {7, 4, {"&n;"}}});
    StudySession& study = Open();
    const DeckDefinition deck = RatingFilterDeck(4, "&n;", false);
    study.SetDeck(deck);
    EXPECT_EQ(study.CurrentDeck().Ids(), Described(deck.query));
    EXPECT_EQ(Stepped(study), Described(deck.query));

    // Word -5, the first, rated out of the deck and back in: the statements
    // reach its row, and it goes back in front.
    study.First();
    ASSERT_EQ(Deck::SignedId(*study.WordOnDisplay()), -5);
    study.Rate(1);
    EXPECT_EQ(other.ExecuteScalar("SELECT frequency_id FROM main WHERE id = -5"), 1);
    EXPECT_EQ(study.CurrentDeck().Ids(), Described(deck.query));
    study.Rate(4);
    EXPECT_EQ(study.CurrentDeck().Ids(), Described(deck.query));
    ASSERT_EQ(Deck::SignedId(study.CurrentDeck().Ids().front()), -5);

    // Deleting it reaches its rows too.
    StudyView view;
    ASSERT_TRUE(study.Delete(view));
    EXPECT_EQ(other.ExecuteScalar("SELECT count(*) FROM main WHERE id = -5"), 0);
    EXPECT_EQ(other.ExecuteScalar("SELECT count(*) FROM category WHERE main_id = -5"), 0);
    EXPECT_EQ(study.CurrentDeck().Ids(), Described(deck.query));
    EXPECT_EQ(Deck::SignedId(*study.WordOnDisplay()), -1);
}

TEST_F(StudySessionTest, WordDeletedByAnotherProgramIsSkippedAsTheQueryWouldSkipIt)
{
    Add({{2, 0, {"&n;"}}, {3, 0, {"&n;"}}, {4, 0, {"&n;"}}});
    StudySession& study = Open();
    const DeckDefinition deck = CategoryDeck("&n;", false);
    study.SetDeck(deck);
    study.First();
    for (const char* table : {"main", "kanji", "hirakata", "category"})
        other.ExecuteUpdate(wxString::Format("DELETE FROM %s WHERE %s = 3", table,
                                             wxString(table) == "main" ? "id" : "main_id"));
    const StudyView view = study.Next();
    // The query run afresh puts word 4 at position 1.
    ASSERT_TRUE(view.card);
    EXPECT_EQ(*study.WordOnDisplay(), Described(deck.query).at(1));
    EXPECT_EQ(study.Position(), 1);
    EXPECT_EQ(study.Size(), DescribedCount(deck.query));
    EXPECT_EQ(other.ExecuteScalar("SELECT nbview FROM main WHERE id = 4"), 1);
    // The last word gone as well: the step wraps to the first card.
    other.ExecuteUpdate("DELETE FROM main WHERE id = 4");
    other.ExecuteUpdate("DELETE FROM category WHERE main_id = 4");
    study.Previous();
    study.Next();
    EXPECT_EQ(*study.WordOnDisplay(), 2u);
    EXPECT_EQ(study.Size(), 1);
}

// A deletion that fails at its last statement changes nothing: the word
// keeps all its rows, no record is written, and it stays on display.
TEST_F(StudySessionTest, DeletionThatFailsPartWayChangesNothing)
{
    Add({{2, 0, {"&n;"}}, {3, 0, {"&n;"}}});
    StudySession& study = Open();
    study.SetDeck(CategoryDeck("&n;", false));
    study.First();
    db->EnsureFeatureTables();
    other.ExecuteUpdate("CREATE TRIGGER refuse BEFORE DELETE ON category BEGIN SELECT RAISE(ABORT, 'refused'); END");
    StudyView view;
    EXPECT_THROW(study.Delete(view), StoreError);
    EXPECT_EQ(other.ExecuteScalar("SELECT count(*) FROM main WHERE id = 2"), 1);
    EXPECT_EQ(other.ExecuteScalar("SELECT count(*) FROM kanji WHERE main_id = 2"), 1);
    EXPECT_EQ(other.ExecuteScalar("SELECT count(*) FROM deleted_word"), 0);
    EXPECT_EQ(*study.WordOnDisplay(), 2u);
    EXPECT_EQ(study.Size(), 2);
}

// The quit writes all rows or none.
TEST_F(StudySessionTest, QuitStateThatFailsPartWayKeepsTheOldPlace)
{
    Add({{2, 0, {"&n;"}}});
    Open();
    db->EnsureFeatureTables();
    other.ExecuteUpdate("UPDATE quitstate SET quitstate = 7 WHERE id = 1");
    other.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON quitstate WHEN new.id = 5 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(WriteSavedPlace(*db, 3, 4, 2, 2u), StoreError);
    EXPECT_EQ(other.ExecuteScalar("SELECT quitstate FROM quitstate WHERE id = 1"), 7);
    EXPECT_EQ(other.ExecuteScalar("SELECT quitstate FROM quitstate WHERE id = 2"), 0);
    EXPECT_EQ(other.ExecuteScalar("SELECT quitstate FROM quitstate WHERE id = 4"), 0);
}

TEST_F(StudySessionTest, SavedPlaceReadsRowsThreeToFiveOnlyWhenAQuitWroteThem)
{
    Add({{-3, 0, {"&n;"}}});
    Open();
    db->EnsureFeatureTables();
    SavedPlace fresh = ReadSavedPlace(*db);
    EXPECT_EQ(fresh.categoryIndex, 0);
    EXPECT_EQ(fresh.position, 0);
    EXPECT_FALSE(fresh.ratingFilter);
    EXPECT_FALSE(fresh.word);

    const struct {
        std::optional<int> filter;
        std::optional<Deck::WordId> word;
    } cases[] = {{std::nullopt, static_cast<Deck::WordId>(-3)}, {0, 2u}, {4, std::nullopt}};
    for (const auto& c : cases) {
        WriteSavedPlace(*db, 5, 9, c.filter, c.word);
        const SavedPlace saved = ReadSavedPlace(*db);
        EXPECT_EQ(saved.categoryIndex, 5);
        EXPECT_EQ(saved.position, 9);
        // Without a word (nothing on display) rows 3 and 4 are not used.
        EXPECT_EQ(saved.word, c.word);
        EXPECT_EQ(saved.ratingFilter, c.word ? c.filter : std::nullopt);
    }
}
