// SPDX-License-Identifier: GPL-3.0-or-later
// Undo: the stack, and putting back what a rating or a deletion changed,
// byte for byte.
#include "store/Schema.h"
#include "undo/UndoStack.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An entry for the tests of the stack alone. They tell entries apart by wordId and never take them
// back, so the change can stay empty.
undo::UndoEntry EntryFor(std::uint32_t wordId)
{
    undo::UndoEntry entry;
    entry.wordId = wordId;
    entry.change = undo::RatingChange{};
    return entry;
}

// On an empty stack Top gives null and Pop does nothing, so callers can loop on Top. After pushing
// 1, 2, 3 the entries come off as 3, 2, 1.
TEST(UndoStack, NewestFirstAndKeptUntilPopped)
{
    undo::UndoStack stack;
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(stack.Top(), nullptr);
    stack.Pop(); // harmless when empty
    for (std::uint32_t id : {1u, 2u, 3u})
        stack.Push(EntryFor(id));
    for (std::uint32_t id : {3u, 2u, 1u}) {
        ASSERT_NE(stack.Top(), nullptr);
        EXPECT_EQ(stack.Top()->wordId, id);
        EXPECT_EQ(stack.Top()->wordId, id) << "looking does not pop";
        stack.Pop();
    }
    EXPECT_TRUE(stack.Empty());
}

// A push onto a full stack drops the entry at the bottom. With ids 1 to depth + 5 pushed, the
// first five are gone and 6 is the oldest left.
TEST(UndoStack, ForgetsTheOldestBeyondItsDepth)
{
    undo::UndoStack stack;
    for (std::uint32_t id = 1; id <= undo::UndoStack::depth + 5; ++id)
        stack.Push(EntryFor(id));
    EXPECT_EQ(stack.Size(), undo::UndoStack::depth);
    // Overwritten on each turn, so it ends up holding the last entry popped, which is the bottom
    // one.
    std::uint32_t oldest = 0;
    while (!stack.Empty()) {
        oldest = stack.Top()->wordId;
        stack.Pop();
    }
    EXPECT_EQ(oldest, 6u);
}

// Word 2 is the one changed; words 1 and 3 have rows before and after its
// rows, so that row ids and order matter. Its values are of every type the
// described tables can hold in an older file (no column types declared).
#define WORD_ROWS(twoRating)                                                                             \
    "INSERT INTO main VALUES (1, 4, 3), (2, " twoRating ", 7), (3, '2', 1.5);"                          \
    "INSERT INTO kanji VALUES (1, 'k1'), (2, '猫'), (3, 'k3'), (2, '<b>ネコ</b>'), (1, 'k1b');"            \
    "INSERT INTO hirakata VALUES (2, 'ねこ'), (1, 'h1'), (2, 'にゃんこ'), (3, 'h3');"                       \
    "INSERT INTO english VALUES (2, 'cat'), (2, 'it''s \"quoted\"'), (3, 'e3'), (2, 42), (2, 0.25);"    \
    "INSERT INTO category VALUES (2, '&n;'), (1, '&n;'), (2, '&adj-no;');"
// The argument is joined to the neighbouring string literals, so it must itself be a literal of
// SQL text. The inserts name no columns, which means both schemas must keep the same number and
// order of columns in these tables.
const char* const typedWords = WORD_ROWS("0");
// A described file may hold NULL where the program's schema does not allow it.
const char* const untypedWords = WORD_ROWS("NULL");

// Untyped columns, as a file of the described system may have them.
const char* const untypedSchema =
    "CREATE TABLE main (id INTEGER PRIMARY KEY, frequency_id, nbview);"
    "CREATE TABLE kanji (main_id, kanji); CREATE TABLE hirakata (main_id, hirakata);"
    "CREATE TABLE english (main_id, english); CREATE TABLE category (main_id, category);"
    "CREATE TABLE pref (id INTEGER PRIMARY KEY, pref); CREATE TABLE quitstate (id INTEGER PRIMARY KEY, quitstate);"
    "INSERT INTO pref VALUES (1, 0), (2, 0); INSERT INTO quitstate VALUES (1, 0), (2, 0);";

// SetUp only picks a path; each test calls Open itself, because the tests differ in the schema
// they need. Dump and CardRows then give the state to compare before a change and after its undo.
class UndoDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-undo-");
    }
    void TearDown() override
    {
        db.reset();
        RemoveScratchDatabase(path);
    }
    // Writes the schema and the rows on every call, so it is meant for one call per path. The
    // reference returned is to db and ends with TearDown.
    WordDatabase& Open(bool withFeatureTables)
    {
        {
            // The file is filled through a plain connection, closed before WordDatabase opens it,
            // so the untyped file gets exactly the tables of its script and no others from this
            // step.
            wxSQLite3Database file;
            file.Open(path);
            if (withFeatureTables)
                CreateWordSchema(file);
            else
                file.ExecuteUpdate(untypedSchema);
            file.ExecuteUpdate(withFeatureTables ? typedWords : untypedWords);
            file.Close();
        }
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        return *db;
    }

    // Every row of the word tables with its row id, each value as a literal
    // that shows its type.
    wxString Dump()
    {
        wxString dump;
        // The tables deleted_word, memory_state and review_log are not dumped, since the older
        // file need not have them; tests that touch them look at them separately.
        const std::pair<const char*, const char*> tables[] = {
            {"main", "id, frequency_id, nbview"}, {"kanji", "main_id, kanji"},
            {"hirakata", "main_id, hirakata"},   {"english", "main_id, english"},
            {"category", "main_id, category"},   {"pref", "id, pref"},
            {"quitstate", "id, quitstate"}};
        for (const auto& [table, columns] : tables) {
            dump += wxString(table) + ":";
            // Wraps each column in SQLite's quote(). From "id, pref" the replacement makes "id),
            // quote(pref", and the format below closes it to "quote(id), quote(pref)". Text then
            // shows as '2' and a number as 2, and NULL is spelled out, so a value restored with
            // the wrong type makes the dumps differ.
            wxString quoted = wxString(columns);
            quoted.Replace(", ", "), quote(");
            db->ForEachRow(wxString::Format("SELECT rowid, quote(%s) FROM %s ORDER BY rowid", quoted, table), {},
                           [&dump](const SqlRow& row) {
                               for (int column = 0; column < row.ColumnCount(); ++column)
                                   dump += " " + row.Text(column);
                               dump += ";";
                           });
            dump += "\n";
        }
        return dump;
    }

    // The rows as the described statements read them for word 2.
    std::vector<wxString> CardRows()
    {
        std::vector<wxString> rows;
        // There is no ORDER BY on purpose to be kept here: the order in which SQLite hands out the
        // rows is part of what an undo has to bring back.
        for (const char* table : {"kanji", "hirakata", "english"})
            db->ForEachText(wxString::Format("SELECT %s from %s WHERE main_id = 2", table, table),
                            [&rows](const wxString& text) { rows.push_back(text); });
        return rows;
    }

    // The program's deletion: the five statements and, where the file has
    // the table, its record of the word.
    void DeleteWordTwo()
    {
        // The deletion runs as one transaction, with the deleted_word record inside it.
        WordDatabase::Transaction deletion(*db);
        for (const char* statement :
             {"DELETE from main where id = 2", "DELETE from kanji where main_id = 2",
              "DELETE from hirakata where main_id = 2", "DELETE from english where main_id = 2",
              "DELETE from category where main_id = 2"})
            db->Execute(statement);
        if (db->HasTable("deleted_word"))
            db->Execute(wxString::FromUTF8("INSERT INTO deleted_word VALUES (2, '猫', 'ねこ', 1000)"));
        deletion.Commit();
    }

    // Gives -1 when the query has no row, which keeps that case apart from a count of 0. With
    // several rows the last one wins.
    int Int(const char* query)
    {
        int value = -1;
        db->ForEachInt(query, [&value](int v) { value = v; });
        return value;
    }

    wxString path;
    std::unique_ptr<WordDatabase> db;
};

// Runs once on a file with the feature tables and once on an untyped one, where the rating of word
// 2 is NULL and the extra tables are missing.
TEST_F(UndoDatabaseTest, DeletionTakenBackRowForRowInOrder)
{
    for (const bool withFeatureTables : {true, false}) {
        SCOPED_TRACE(withFeatureTables ? "file with the feature tables" : "older untyped file without them");
        // GoogleTest calls these once per test, not once per turn of the loop, so they are called
        // by hand to start each turn on a new file.
        TearDown();
        SetUp();
        WordDatabase& database = Open(withFeatureTables);
        const wxString before = Dump();
        const std::vector<wxString> cardBefore = CardRows();

        undo::UndoEntry entry;
        entry.wordId = 2;
        // The snapshot has to be taken while the rows still exist; after the deletion there would
        // be nothing to read.
        entry.change = undo::DeletionChange{undo::SnapshotWord(database, 2), {}};
        DeleteWordTwo();
        // Makes sure the deletion did change the tables; otherwise the comparison after the undo
        // would pass without proving anything.
        ASSERT_NE(Dump(), before);

        undo::TakeBack(database, entry);
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(CardRows(), cardBefore);
        // Where the deletion was recorded, the undo must remove the record too. Where the table is
        // missing, the undo must not create it.
        if (withFeatureTables)
            EXPECT_EQ(Int("SELECT count(*) FROM deleted_word"), 0);
        else
            EXPECT_FALSE(database.HasTable("deleted_word")) << "undo gave the file tables";
    }
}

// The label falls back step by step: the first written form (猫, not the second one), then the
// reading once word 3 has lost its kanji row, then the bare id for a word with no rows at all.
TEST_F(UndoDatabaseTest, SnapshotNamesTheWord)
{
    WordDatabase& database = Open(true);
    EXPECT_EQ(undo::WordLabel(undo::SnapshotWord(database, 2)), wxString::FromUTF8("猫"));
    database.Execute("DELETE FROM kanji WHERE main_id = 3");
    EXPECT_EQ(undo::WordLabel(undo::SnapshotWord(database, 3)), wxString("h3"));
    EXPECT_EQ(undo::WordLabel(undo::SnapshotWord(database, 99)), wxString("word 99"));
}

// Each snapshot is taken after the earlier deletions, so it describes a database that lacks those
// words. Taking back in reverse, 3, 1, 2, meets each state again just as it was left.
TEST_F(UndoDatabaseTest, SeveralDeletionsTakenBackNewestFirst)
{
    WordDatabase& database = Open(true);
    const wxString before = Dump();
    undo::UndoStack stack;
    for (const long long id : {2LL, 1LL, 3LL}) {
        undo::UndoEntry entry;
        entry.wordId = static_cast<std::uint32_t>(id);
        entry.change = undo::DeletionChange{undo::SnapshotWord(database, id), {}};
        stack.Push(std::move(entry));
        for (const char* table : {"kanji", "hirakata", "english", "category"})
            database.Execute(wxString("DELETE FROM ") + table + " WHERE main_id = ?1", {id});
        database.Execute("DELETE FROM main WHERE id = ?1", {id});
    }
    // All the words are gone at this point, so everything in the final dump except pref and
    // quitstate comes from the snapshots.
    EXPECT_EQ(Int("SELECT count(*) FROM main"), 0);
    // Top gives a pointer to the entry on the stack, so the entry is taken back first and popped
    // afterwards.
    while (const undo::UndoEntry* entry = stack.Top()) {
        undo::TakeBack(database, *entry);
        stack.Pop();
    }
    EXPECT_EQ(Dump(), before);
}

// The old rating must return with its type as well as its value: 4 as an integer, NULL, and the
// text '2'.
TEST_F(UndoDatabaseTest, RatingTakenBackToItsStoredValue)
{
    struct RatingCase {
        int word;
        const char* typeBefore;
    };
    // The untyped file is needed here, because a column without a declared type keeps '2' as text,
    // while one declared INTEGER would turn it into the number 2.
    WordDatabase& database = Open(false);
    const wxString before = Dump();
    for (const RatingCase& c : {RatingCase{1, "integer"}, RatingCase{2, "null"}, RatingCase{3, "text"}}) {
        SCOPED_TRACE(c.typeBefore);
        undo::UndoEntry entry;
        entry.wordId = static_cast<std::uint32_t>(c.word);
        // Read before the update, since the update overwrites the value to be restored.
        entry.change = undo::RatingBefore(database, entry.wordId);
        database.Execute(wxString::Format("UPDATE main SET frequency_id = 1 WHERE id = %d", c.word));
        undo::TakeBack(database, entry);
        // Each turn ends in the starting state, which is why one dump serves all three cases.
        EXPECT_EQ(Dump(), before);
    }
}

// The program holds ids unsigned; a word stored under a negative id is read
// and put back under that id, not under its unsigned twin.
TEST_F(UndoDatabaseTest, RatingOfAWordWithANegativeIdTakenBack)
{
    WordDatabase& database = Open(true);
    database.Execute("INSERT INTO main VALUES (-7, 3, 0)");
    const wxString before = Dump();
    undo::UndoEntry entry;
    // The cast wraps -7 to 4294967289. The lookup and the undo both have to turn that back into -7
    // to find the row.
    entry.wordId = static_cast<std::uint32_t>(-7);
    entry.change = undo::RatingBefore(database, entry.wordId);
    // A value here shows that the row was found under its negative id.
    ASSERT_TRUE(std::get<undo::RatingChange>(entry.change).previousRating.has_value());
    database.Execute("UPDATE main SET frequency_id = 1 WHERE id = -7");
    undo::TakeBack(database, entry);
    EXPECT_EQ(Dump(), before);
}

// With no main row there is no previous rating, and taking the change back must not add a row for
// word 99.
TEST_F(UndoDatabaseTest, RatingOfAWordWithoutMainRowTakesBackNothing)
{
    WordDatabase& database = Open(true);
    const undo::RatingChange change = undo::RatingBefore(database, 99);
    EXPECT_FALSE(change.previousRating.has_value());
    undo::UndoEntry entry;
    entry.wordId = 99;
    entry.change = change;
    const wxString before = Dump();
    undo::TakeBack(database, entry);
    EXPECT_EQ(Dump(), before);
}

// The grade's own undo and the restored rating stand or fall together. The first attempt throws
// part way and must leave rating 2 and the log row; the second succeeds and gives back rating 4
// and an empty log.
TEST_F(UndoDatabaseTest, GradeTakenBackInTheSameTransaction)
{
    WordDatabase& database = Open(true);
    undo::UndoEntry entry;
    entry.wordId = 1;
    // Reads the rating 4 before the update to 2; undoGrade is added to this change further down.
    undo::RatingChange change = undo::RatingBefore(database, 1);
    database.Execute("UPDATE main SET frequency_id = 2 WHERE id = 1");
    database.Execute("INSERT INTO review_log (id, main_id, reviewed_at, grade, elapsed_days) VALUES (7, 1, 5, 2, 0)");

    // A grade whose undo fails leaves the rating as it is too.
    change.undoGrade = [](WordDatabase& inner) {
        // The row is deleted before the throw, so finding it again afterwards proves a rollback
        // and not merely an early stop.
        inner.Execute("DELETE FROM review_log WHERE id = 7");
        throw StoreError("the log cannot be changed");
    };
    entry.change = change;
    EXPECT_THROW(undo::TakeBack(database, entry), StoreError);
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 1"), 2);
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 1);

    change.undoGrade = [](WordDatabase& inner) { inner.Execute("DELETE FROM review_log WHERE id = 7"); };
    // The entry holds a copy of the change, so the new undoGrade reaches it only by assigning
    // again.
    entry.change = change;
    undo::TakeBack(database, entry);
    EXPECT_EQ(Int("SELECT frequency_id FROM main WHERE id = 1"), 4);
    EXPECT_EQ(Int("SELECT count(*) FROM review_log"), 0);
}

// Here the undo comes from the record RecordGrade returns, so it covers the scheduler's rows as
// well as the rating.
TEST_F(UndoDatabaseTest, GradesOfTheSchedulerTakenBackNewestFirst)
{
    WordDatabase& database = Open(true);
    // Adds what Dump leaves out: the memory_state rows, quoted to show their types, and the number
    // of log rows.
    auto reviewRows = [&database] {
        wxString rows;
        database.ForEachRow("SELECT quote(main_id), quote(stability), quote(difficulty), quote(due) "
                            "FROM memory_state ORDER BY main_id",
                            {}, [&rows](const SqlRow& row) {
                                for (int column = 0; column < row.ColumnCount(); ++column)
                                    rows += row.Text(column) + " ";
                            });
        database.ForEachInt("SELECT count(*) FROM review_log",
                            [&rows](int count) { rows += wxString::Format("log %d", count); });
        return rows;
    };
    const wxString before = Dump() + reviewRows();
    const std::time_t day = 86400;
    undo::UndoStack stack;
    // Holds the state before the first grade and then the one after each grade, four in all.
    std::vector<wxString> states{before};
    // The same word is graded on days 100, 103 and 104, in rising order, so the later grades build
    // on a state the earlier ones left.
    for (const auto& [grade, when] : {std::pair{3, 100 * day}, std::pair{1, 103 * day}, std::pair{4, 104 * day}}) {
        const std::optional<review::GradeRecord> record = review::RecordGrade(database, 2, grade, when);
        // Fatal, because the record is dereferenced just below.
        ASSERT_TRUE(record);
        undo::UndoEntry entry;
        entry.wordId = 2;
        entry.change = undo::RatingBefore(*record);
        stack.Push(std::move(entry));
        states.push_back(Dump() + reviewRows());
    }
    // The state after the last grade is the present one and no undo leads to it. Once it is
    // dropped, back() is the state the next undo must reach, ending with the one before any grade.
    states.pop_back();
    while (const undo::UndoEntry* entry = stack.Top()) {
        undo::TakeBack(database, *entry);
        stack.Pop();
        EXPECT_EQ(Dump() + reviewRows(), states.back());
        states.pop_back();
    }
}

// When the main row id is in use again, the restore must fail as a whole and not put back the
// kanji, readings and other rows by themselves.
TEST_F(UndoDatabaseTest, RestoreOverARowIdTakenMeanwhileFailsWhole)
{
    WordDatabase& database = Open(true);
    undo::UndoEntry entry;
    entry.wordId = 2;
    entry.change = undo::DeletionChange{undo::SnapshotWord(database, 2), {}};
    DeleteWordTwo();
    // Takes id 2, the primary key the snapshot's main row needs, so that inserting it again
    // collides.
    database.Execute("INSERT INTO main (id) VALUES (2)");
    // Taken after the new row went in, so the test expects that row to survive the failed undo
    // untouched.
    const wxString before = Dump();
    EXPECT_THROW(undo::TakeBack(database, entry), StoreError);
    EXPECT_EQ(Dump(), before) << "a failed undo leaves no part of the word behind";
}

} // namespace
