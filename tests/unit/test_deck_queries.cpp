// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/DeckQueries.h"
#include "deck/PartOfSpeech.h"
#include "store/Schema.h"

#include "WordFixture.h"

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace {

using QueryBuilder = std::function<wxString(const wxString& orderTerm)>;

// ---------------------------------------------------------------------------
// Texts

struct QueryTextCase {
    const char* name;
    // Takes the order term as its argument, so one case can be run in word order and in random
    // order.
    QueryBuilder build;
    // Ends in "ORDER BY " with the trailing space, since the test appends the order term directly
    // to it.
    const char* expectedBeforeOrderTerm;
};

// The subquery collects each word that has a row with some other code, and NOT IN drops those
// words. A word whose noun row is merely duplicated has no other code, so it stays in, once per
// row.
const char* const nounOnlyText = "SELECT main_id FROM category WHERE category = '&n;' AND main_id NOT IN "
                                 "(SELECT main_id FROM category WHERE category != '&n;') ORDER BY ";

// Nine cases are written out and the loop at the end adds one for each rating from 1 to 4, so the
// list holds 13. The rating 0 texts have no join with main; the rated ones do.
std::vector<QueryTextCase> QueryTextCases()
{
    std::vector<QueryTextCase> cases = {
        {"category pick, noun code", [](const wxString& t) { return CategoryDeckQuery("&n;", t); }, nounOnlyText},
        {"category pick, another code",
         [](const wxString& t) { return CategoryDeckQuery("&v5k-s;", t); },
         "SELECT main_id FROM category WHERE category = '&v5k-s;' ORDER BY "},
        // Only the whole noun code is special, not a code that starts like it.
        {"category pick, code starting like the noun code",
         [](const wxString& t) { return CategoryDeckQuery("&n-adv;", t); },
         "SELECT main_id FROM category WHERE category = '&n-adv;' ORDER BY "},
        {"category pick, unknown label",
         [](const wxString& t) { return CategoryDeckQuery("", t); },
         "SELECT main_id FROM category WHERE category = '' ORDER BY "},
        {"all ratings, noun code",
         [](const wxString& t) { return RatingFilterDeckQuery(0, "&n;", t); },
         "SELECT category.main_id FROM category WHERE category.category = '&n;' ORDER BY "},
        {"all ratings, another code",
         [](const wxString& t) { return RatingFilterDeckQuery(0, "&v5k-s;", t); },
         "SELECT category.main_id FROM category WHERE category.category = '&v5k-s;' ORDER BY "},
        {"all ratings, unknown label",
         [](const wxString& t) { return RatingFilterDeckQuery(0, "", t); },
         "SELECT category.main_id FROM category WHERE category.category = '' ORDER BY "},
        {"rating 2, another code",
         [](const wxString& t) { return RatingFilterDeckQuery(2, "&v5k-s;", t); },
         "SELECT category.main_id FROM category LEFT JOIN main ON main.id = category.main_id WHERE "
         "main.frequency_id = 2 AND category.category = '&v5k-s;' ORDER BY "},
        {"rating 3, unknown label",
         [](const wxString& t) { return RatingFilterDeckQuery(3, "", t); },
         "SELECT category.main_id FROM category LEFT JOIN main ON main.id = category.main_id WHERE "
         "main.frequency_id = 3 AND category.category = '' ORDER BY "},
    };
    // Indexed by rating - 1, so the entry for rating 1 comes first. The order here must follow the
    // ratings.
    static const char* const ratedNounTexts[] = {
        "SELECT category.main_id FROM category LEFT JOIN main ON main.id = category.main_id WHERE "
        "main.frequency_id = 1 AND category.category = '&n;' ORDER BY ",
        "SELECT category.main_id FROM category LEFT JOIN main ON main.id = category.main_id WHERE "
        "main.frequency_id = 2 AND category.category = '&n;' ORDER BY ",
        "SELECT category.main_id FROM category LEFT JOIN main ON main.id = category.main_id WHERE "
        "main.frequency_id = 3 AND category.category = '&n;' ORDER BY ",
        "SELECT category.main_id FROM category LEFT JOIN main ON main.id = category.main_id WHERE "
        "main.frequency_id = 4 AND category.category = '&n;' ORDER BY ",
    };
    // The rating is captured by value because the builders run only after this loop has ended; a
    // captured reference would dangle by then. The four cases share one name, and the expected
    // text in the trace tells them apart.
    for (int rating = 1; rating <= 4; ++rating)
        cases.push_back({"rated, noun code",
                         [rating](const wxString& t) { return RatingFilterDeckQuery(rating, "&n;", t); },
                         ratedNounTexts[rating - 1]});
    return cases;
}

// Pins the two terms on their own, because the other tests either pass them on to a builder or
// spell them out.
TEST(DeckQueries, OrderTerms)
{
    EXPECT_EQ(OrderTerm(false), "main_id");
    EXPECT_EQ(OrderTerm(true), "RANDOM()");
}

TEST(DeckQueries, QueryAndCountTextsInBothOrders)
{
    for (const QueryTextCase& c : QueryTextCases()) {
        for (const bool random : {false, true}) {
            // The term is spelled out here instead of taken from OrderTerm, so a wrong term would
            // show up as a difference from the built query.
            const wxString expected = wxString(c.expectedBeforeOrderTerm) + (random ? "RANDOM()" : "main_id");
            SCOPED_TRACE(testing::Message() << c.name << ", " << expected);
            const wxString query = c.build(OrderTerm(random));
            EXPECT_EQ(query, expected);
            // The count wraps the complete query, ORDER BY included, as a subquery. It therefore
            // counts the rows the deck query returns, and a word with two matching rows counts
            // twice.
            EXPECT_EQ(CountStatement(query), "SELECT count(main_id) FROM (" + expected + ");");
        }
    }
}

// Joins the label lookup to the query builder: a label that is not in the table yields the empty
// code, which goes into the ordinary single-category form and not the noun-only one.
TEST(DeckQueries, UnknownLabelGivesTheEmptyCodeForm)
{
    CategoryTable table;
    FillCategoryTable(table);
    EXPECT_EQ(CategoryDeckQuery(CategoryCodeFor(table, "Not a category"), "main_id"),
              "SELECT main_id FROM category WHERE category = '' ORDER BY main_id");
    // The label of the plain noun category leads to the code "&n;", and so to the form with the
    // NOT IN subquery.
    EXPECT_EQ(CategoryDeckQuery(CategoryCodeFor(table, "Noun (common) (futsuumeishi)"), "main_id"),
              wxString(nounOnlyText) + "main_id");
}

// The position goes into the text unchanged, negative values and both int extremes included.
// Nothing is clamped here; what the database makes of a negative offset is checked in
// FetchTakesOneRowAtTheOffset.
TEST(DeckQueries, FetchStatementTexts)
{
    const wxString query = "SELECT main_id FROM category WHERE category = '&vt;' ORDER BY main_id";
    const struct {
        int position;
        const char* suffix;
    } cases[] = {
        {0, " LIMIT 1 OFFSET 0"},
        {41, " LIMIT 1 OFFSET 41"},
        {-1, " LIMIT 1 OFFSET -1"},
        {INT_MAX, " LIMIT 1 OFFSET 2147483647"},
        {INT_MIN, " LIMIT 1 OFFSET -2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(FetchStatement(query, c.position), query + c.suffix);
    }
}

// ---------------------------------------------------------------------------
// What the forms select

// Listed, and so inserted, out of id order: only ORDER BY gives word order.
const FixtureWord fixtureWords[] = {
    DeckWord(40, 4, {L"&n;"}),
    DeckWord(10, 4, {L"&n;", L"&vs;"}),
    DeckWord(30, 1, {L"&n;"}),
    DeckWord(20, 2, {L"&v5k-s;"}),
    DeckWord(50, 4, {L"&n;", L"&n;"}),  // a duplicate category row
    WithoutMainRow(DeckWord(60, 0, {L"&n;"})),  // no row in main
    DeckWord(70, 0, {L"&vs;"}),
    DeckWord(80, 3, {L"&n;", L"&n-adv;"}),
};

// GoogleTest creates a new fixture object for each test, and each opens its own in-memory
// database, so no test sees rows changed by another.
class DeckQuerySelection : public testing::Test {
protected:
    void SetUp() override
    {
        db.Open(":memory:");
        CreateWordSchema(db);
        InsertFixtureWords(db, fixtureWords);
    }

    std::vector<int> Rows(const wxString& query) { return QueryRows(db, query); }
    int Count(const wxString& query) { return QueryCount(db, query); }

    wxSQLite3Database db;
};

struct SelectionCase {
    const char* name;
    QueryBuilder build;
    // Ascending, with a word repeated for each matching category row. Rows drawn in random order
    // are sorted before the comparison, so the same list serves both orders.
    std::vector<int> expected;  // in word order
};

const SelectionCase selectionCases[] = {
    // Words with a further code (10, 80) are left out; one without a main
    // row (60) is kept, and the duplicate row of 50 counts twice.
    {"noun-only", [](const wxString& t) { return CategoryDeckQuery("&n;", t); }, {30, 40, 50, 50, 60}},
    {"all ratings, noun code",
     [](const wxString& t) { return RatingFilterDeckQuery(0, "&n;", t); },
     {10, 30, 40, 50, 50, 60, 80}},
    {"category pick, another code", [](const wxString& t) { return CategoryDeckQuery("&v5k-s;", t); }, {20}},
    {"all ratings, another code", [](const wxString& t) { return RatingFilterDeckQuery(0, "&v5k-s;", t); }, {20}},
    {"category pick, shared code", [](const wxString& t) { return CategoryDeckQuery("&vs;", t); }, {10, 70}},
    {"all ratings, shared code", [](const wxString& t) { return RatingFilterDeckQuery(0, "&vs;", t); }, {10, 70}},
    {"category pick, code starting like the noun code",
     [](const wxString& t) { return CategoryDeckQuery("&n-adv;", t); },
     {80}},
    {"category pick, unknown label", [](const wxString& t) { return CategoryDeckQuery("", t); }, {}},
    {"all ratings, unknown label", [](const wxString& t) { return RatingFilterDeckQuery(0, "", t); }, {}},
    // The rated form needs a main row: 60 is in no rated deck.
    {"rating 1, noun code", [](const wxString& t) { return RatingFilterDeckQuery(1, "&n;", t); }, {30}},
    {"rating 2, noun code", [](const wxString& t) { return RatingFilterDeckQuery(2, "&n;", t); }, {}},
    {"rating 3, noun code", [](const wxString& t) { return RatingFilterDeckQuery(3, "&n;", t); }, {80}},
    {"rating 4, noun code", [](const wxString& t) { return RatingFilterDeckQuery(4, "&n;", t); }, {10, 40, 50, 50}},
    {"rating 2, another code", [](const wxString& t) { return RatingFilterDeckQuery(2, "&v5k-s;", t); }, {20}},
    {"rating 4, unknown label", [](const wxString& t) { return RatingFilterDeckQuery(4, "", t); }, {}},
};

// Runs each case in both orders and compares the rows as well as the count. For the noun-only case
// that means 30, 40, 50, 50, 60 and a count of 5, not 4, because the duplicate row is kept.
TEST_F(DeckQuerySelection, EachFormSelectsItsWordsAndCountsThem)
{
    for (const SelectionCase& c : selectionCases) {
        for (const bool random : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (random ? ", random order" : ", word order"));
            const wxString query = c.build(OrderTerm(random));
            std::vector<int> rows = Rows(query);
            // Only random rows are sorted. Sorting the others too would hide a missing or wrong
            // ORDER BY.
            if (random)
                std::sort(rows.begin(), rows.end());
            EXPECT_EQ(rows, c.expected);
            EXPECT_EQ(Count(query), static_cast<int>(c.expected.size()));
        }
    }
}

// The noun-only form adds a condition to the same category match, so its words must be a subset: 5
// rows against 7 with this fixture, where 10 and 80 make the difference.
TEST_F(DeckQuerySelection, QualifiedNounDeckHoldsAtLeastTheNounOnlyDeck)
{
    const wxString nounOnly = CategoryDeckQuery("&n;", "main_id");
    const wxString qualified = RatingFilterDeckQuery(0, "&n;", "main_id");
    EXPECT_LE(Count(nounOnly), Count(qualified));
    const std::vector<int> all = Rows(qualified);
    for (int id : Rows(nounOnly)) {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(all.begin(), all.end(), id), all.end());
    }
}

// The deck has 7 rows, so positions run from -2 to 8. SQLite treats a negative offset as 0, so -2,
// -1 and 0 all give word 10; positions 3 and 4 both give 50, and 7 and 8 lie past the end and give
// no row.
TEST_F(DeckQuerySelection, FetchTakesOneRowAtTheOffset)
{
    const wxString query = RatingFilterDeckQuery(0, "&n;", "main_id");
    const std::vector<int> rows = Rows(query);
    for (int position = -2; position < static_cast<int>(rows.size()) + 2; ++position) {
        SCOPED_TRACE(position);
        const std::vector<int> fetched = Rows(FetchStatement(query, position));
        // The cast keeps the comparison signed. Against the unsigned size, -2 would convert to a
        // huge value and be taken for a position past the end.
        if (position >= static_cast<int>(rows.size()))
            EXPECT_TRUE(fetched.empty());
        else
            EXPECT_EQ(fetched, std::vector<int>{rows[std::max(position, 0)]});
    }
}

// A database not made by CreateWordSchema may hold a NULL rating, or one
// outside 1 to 4; either counts as no rating.
TEST(DeckQueryRatings, NullAndOutOfRangeRatingsAreInNoRatedDeck)
{
    // Builds the tables by hand, with no constraint on frequency_id, so that NULL and 7 can be
    // stored. In SQL, NULL = 1 is not true, so word 1 fails the rating condition just as 0 and 7
    // do.
    wxSQLite3Database db;
    db.Open(":memory:");
    db.ExecuteUpdate("CREATE TABLE main (id INTEGER PRIMARY KEY, frequency_id INTEGER, nbview INTEGER)");
    db.ExecuteUpdate("CREATE TABLE category (main_id INTEGER, category TEXT)");
    db.ExecuteUpdate("INSERT INTO main (id, frequency_id) VALUES (1, NULL), (2, 0), (3, 7)");
    db.ExecuteUpdate("INSERT INTO category (main_id, category) VALUES (1, '&vt;'), (2, '&vt;'), (3, '&vt;')");

    // A count query returns one row even when it counts nothing, so -1 would mean that no result
    // row came back and cannot be mistaken for a count of 0.
    const auto count = [&db](const wxString& query) {
        wxSQLite3ResultSet rows = db.ExecuteQuery(CountStatement(query));
        return rows.NextRow() ? rows.GetInt(0, 0) : -1;
    };
    for (int rating = 1; rating <= 4; ++rating) {
        SCOPED_TRACE(rating);
        EXPECT_EQ(count(RatingFilterDeckQuery(rating, "&vt;", "main_id")), 0);
    }
    // Rating 0 does not look at frequency_id at all, so all three words are counted whatever their
    // rating holds. It also shows that the zeros above come from the rating condition and not from
    // missing category rows.
    EXPECT_EQ(count(RatingFilterDeckQuery(0, "&vt;", "main_id")), 3);
}

} // namespace
