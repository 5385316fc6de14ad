// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a deck's ids the fast way must give exactly the rows the deck
// query itself returns: the same words, as often, in word order.
#include "deck/DeckLoad.h"
#include "store/Schema.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DeckLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = wxFileName::CreateTempFileName("vokabo-load-");
        wxRemoveFile(path);
        wxSQLite3Database fixture;
        fixture.Open(path);
        CreateWordSchema(fixture);
        // Nouns alone, nouns with other codes, a duplicated noun row, a
        // word with a code only, a category row without a main row, and
        // codes sorting below and above "&n;".
        fixture.ExecuteUpdate(
            "INSERT INTO main (id, frequency_id) VALUES (1, 0), (2, 3), (3, 3), (4, 0), (5, 1), (6, 3), (8, 3);"
            "INSERT INTO category (main_id, category) VALUES"
            " (8, '&n;'), (1, '&n;'), (2, '&n;'), (2, '&vs;'), (3, '&n;'), (3, '&n;'),"
            " (4, '&adj-no;'), (4, '&n;'), (5, '&vs;'), (6, '&n;'), (7, '&n;'), (9, '&n-adv;'), (9, '&n;');");
        fixture.Close();
        db.Open(path);
    }
    void TearDown() override { wxRemoveFile(path); }

    std::vector<Deck::WordId> QueryRows(const wxString& query)
    {
        std::vector<Deck::WordId> rows;
        db.ForEachInt(query, [&rows](int id) { rows.push_back(static_cast<Deck::WordId>(id)); });
        return rows;
    }

    wxInitializer wx;
    wxString path;
    WordDatabase db;
};

TEST_F(DeckLoadTest, GivesTheDeckQuerysRowsForEveryFormOrderAndCode)
{
    for (bool randomOrder : {false, true}) {
        for (const char* code : {"&n;", "&vs;", "&adj-no;", "&n-adv;", ""}) {
            std::vector<DeckDefinition> decks = {CategoryDeck(code, randomOrder)};
            for (int rating = 0; rating <= 4; ++rating)
                decks.push_back(RatingFilterDeck(rating, code, randomOrder));
            for (const DeckDefinition& deck : decks) {
                SCOPED_TRACE(deck.query.utf8_string());
                std::vector<Deck::WordId> expected = QueryRows(deck.query);
                const std::vector<Deck::WordId> loaded = LoadDeckIds(db, deck);
                if (randomOrder)
                    std::sort(expected.begin(), expected.end());
                EXPECT_EQ(loaded, expected);
                EXPECT_TRUE(std::is_sorted(loaded.begin(), loaded.end()));
                EXPECT_EQ(deck.randomOrder, randomOrder);
                EXPECT_TRUE(deck.query.EndsWith(randomOrder ? "RANDOM()" : "main_id"));
            }
        }
    }
}

TEST_F(DeckLoadTest, NounOnlyDeckKeepsDuplicatesAndWordsWithoutAMainRow)
{
    EXPECT_EQ(LoadDeckIds(db, CategoryDeck("&n;", false)), (std::vector<Deck::WordId>{1, 3, 3, 6, 7, 8}));
    EXPECT_EQ(LoadDeckIds(db, RatingFilterDeck(3, "&n;", false)), (std::vector<Deck::WordId>{2, 3, 3, 6, 8}));
}

TEST_F(DeckLoadTest, NounOnlyDeckOfHugeAndNegativeIdsMatchesTheQuery)
{
    // Ids far beyond any dictionary's entry numbers take the sorted-list
    // path instead of the bitmap.
    db.Execute("INSERT INTO category (main_id, category) VALUES (2000000000, '&n;'), (2000000000, '&vs;'),"
               " (-5, '&n;'), (1500000000, '&n;')");
    const DeckDefinition deck = CategoryDeck("&n;", false);
    EXPECT_EQ(LoadDeckIds(db, deck), QueryRows(deck.query));
}

} // namespace
