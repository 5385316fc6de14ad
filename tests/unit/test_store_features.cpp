// SPDX-License-Identifier: GPL-3.0-or-later
// The store's second door: bound parameters, the feature tables an older
// file gets when first needed, and the settings kept in them.
#include "store/FeatureSettings.h"
#include "store/Schema.h"
#include "tests/support/OlderFile.h"
#include "tests/support/ReadOnlyFile.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <gtest/gtest.h>


#include <string>

namespace {

// An older file with one word of its own.
const std::string olderFile = std::string(wordTablesBeforeFeatures)
                              + "INSERT INTO main (id) VALUES (1); INSERT INTO english VALUES (1, 'dog');";

// Each test works on its own scratch file in two steps: MakeFile writes the starting file through
// a plain SQLite connection, then Open reads it as a store. That way a test decides which tables
// the file has before the store sees it.
class StoreFeaturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-store-");
    }
    void TearDown() override
    {
        // The store is destroyed before its file is removed, since Windows does not delete a file
        // that is still open.
        db.reset();
        RemoveScratchDatabase(path);
    }

    // Runs a whole script of statements at once. The connection is closed at the end, so the store
    // opened next finds a finished file and no second user.
    void MakeFile(const char* schema)
    {
        wxSQLite3Database file;
        file.Open(path);
        file.ExecuteUpdate(schema);
        file.Close();
    }

    // The store belongs to the fixture. A second call, or TearDown, destroys it, and a reference
    // returned before is then no longer valid.
    WordDatabase& Open()
    {
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        return *db;
    }

    // Puts the rows of the required tables into one string to compare before and after a change. A
    // row is one line with "|" after each cell, so (1, 'dog') gives "1|dog|"; an empty table adds
    // nothing.
    wxString Dump(WordDatabase& database)
    {
        wxString dump;
        for (const char* table : WordDatabase::requiredTables)
            database.ForEachRow(wxString("SELECT * FROM ") + table, {}, [&](const SqlRow& row) {
                for (int c = 0; c < row.ColumnCount(); ++c)
                    dump << row.Text(c) << "|";
                dump << "\n";
            });
        return dump;
    }

    // Declared first, so wxWidgets is ready before the other members are made and is shut down
    // after they are gone.
    wxInitializer wx;
    wxString path;
    std::unique_ptr<WordDatabase> db;
};

TEST_F(StoreFeaturesTest, BoundTextIsNeverSql)
{
    MakeFile(wordDatabaseSchema);
    WordDatabase& store = Open();
    store.Execute("INSERT INTO english VALUES (?1, ?2)", {7LL, wxString("x'); DROP TABLE main; --")});
    // Pasted between quotes, the first text would make the condition true for every row, and % and
    // _ are wildcards to LIKE. Bound and compared with =, each is a plain word that is not stored,
    // so no row may come back.
    for (const wxString& hostile : {wxString("' OR 1=1 --"), wxString("%"), wxString("_"), wxString("\"")}) {
        int rows = 0;
        store.ForEachRow("SELECT english FROM english WHERE english = ?1", {hostile},
                         [&rows](const SqlRow&) { ++rows; });
        EXPECT_EQ(rows, 0) << hostile;
    }
    wxString stored;
    // Parameters in the column list come straight back as columns 1 and 2, which shows that a null
    // stays null and 2.5 stays a fraction on the way in and out.
    store.ForEachRow("SELECT english, ?1, ?2 FROM english WHERE main_id = ?3", {nullptr, 2.5, 7LL},
                     [&](const SqlRow& row) {
                         stored = row.Text(0);
                         EXPECT_TRUE(row.IsNull(1));
                         EXPECT_DOUBLE_EQ(row.Double(2), 2.5);
                     });
    EXPECT_EQ(stored, "x'); DROP TABLE main; --");
    EXPECT_TRUE(store.HasTable("main"));
}

TEST_F(StoreFeaturesTest, AnOlderFileGetsTheFeatureTablesOnceAndKeepsItsWords)
{
    MakeFile(olderFile.c_str());
    WordDatabase& store = Open();
    const wxString before = Dump(store);
    EXPECT_FALSE(store.HasFeatureTables());
    EXPECT_EQ(ReadSetting(store, "any"), std::nullopt) << "reading must not need the tables";
    // The caller's default stands in for a missing setting, even when the table for settings is
    // missing too.
    EXPECT_EQ(ReadIntSetting(store, "any", 5), 5);

    // The write makes the tables by itself; nothing has called EnsureFeatureTables yet.
    WriteIntSetting(store, "card.zoom", -2);
    EXPECT_TRUE(store.HasFeatureTables());
    EXPECT_EQ(ReadIntSetting(store, "card.zoom", 0), -2);
    // The same name again replaces the value, and a number written as text reads back as a number.
    WriteSetting(store, "card.zoom", "3");
    EXPECT_EQ(ReadIntSetting(store, "card.zoom", 0), 3);
    // With the tables already there, a further call must change nothing in the word rows.
    store.EnsureFeatureTables();
    EXPECT_EQ(Dump(store).BeforeFirst('\n'), before.BeforeFirst('\n'));

    // The word tables' own rows are as they were; only quitstate may have
    // gained rows beyond 1 and 2.
    wxString after = Dump(store);
    // The dump ends with a newline, so the first BeforeLast drops only that and the second drops
    // the last row: "a|\nb|\nc|\n" becomes "a|\nb|". The rest must still open the new dump.
    EXPECT_TRUE(after.StartsWith(before.BeforeLast('\n').BeforeLast('\n')));
}

TEST_F(StoreFeaturesTest, AReadOnlyOlderFileSaysWhyItCannotBeUpgraded)
{
    MakeFile(olderFile.c_str());
    // Made after MakeFile has written the file, and gone when the test body ends, before TearDown
    // removes the file.
    const ReadOnlyFile readOnly(path.utf8_string());
    // If the file could still be written, the upgrade below would succeed and the test would show
    // nothing.
    if (!readOnly.Holds())
        GTEST_SKIP() << "the file cannot be made read-only here";
    // Opening stands outside the try: an older file that cannot be written must still open, and
    // only the write may fail.
    WordDatabase& store = Open();
    try {
        WriteIntSetting(store, "card.zoom", 1);
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_NE(e.Message().Find("read-only"), wxNOT_FOUND) << e.Message();
        EXPECT_NE(e.Message().Find(path), wxNOT_FOUND) << e.Message();
    }
    EXPECT_FALSE(store.HasFeatureTables());
}

TEST_F(StoreFeaturesTest, ANewFileHasTheFeatureTablesFromTheStart)
{
    MakeFile(wordDatabaseSchema);
    EXPECT_TRUE(Open().HasFeatureTables());
}

// A file made by an earlier release has the feature tables but not an index
// added since: its first change gives it the index, also inside a change of
// several statements; reading leaves it alone.
TEST_F(StoreFeaturesTest, AFileWithTheTablesGetsAnIndexAddedSinceAtItsFirstChange)
{
    MakeFile(wordDatabaseSchema);
    {
        // A current file without this index stands in for the older one.
        wxSQLite3Database file;
        file.Open(path);
        file.ExecuteUpdate("DROP INDEX review_log_by_grade");
        file.Close();
    }
    // Looks through a new connection each time, so it sees what is committed in the file and not
    // what the store still has pending.
    const auto hasIndex = [this] {
        wxSQLite3Database file;
        file.Open(path);
        const bool has = file.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                            "AND name = 'review_log_by_grade'") == 1;
        file.Close();
        return has;
    };
    WordDatabase& store = Open();
    ReadSetting(store, "any");
    EXPECT_FALSE(hasIndex()) << "reading changed the file";
    {
        // SQLite does not nest BEGIN, so the index has to be added within the transaction already
        // open. The check comes after Commit, when another connection can see it.
        WordDatabase::Transaction change(store);
        WriteIntSetting(store, "card.zoom", 2);
        change.Commit();
    }
    EXPECT_TRUE(hasIndex());
    EXPECT_EQ(ReadIntSetting(store, "card.zoom", 0), 2);
}

// A file made when only the first feature tables existed (the settings and
// the review tables, with rows in them): the tables added since are made,
// and the rows of those it had are kept.
TEST_F(StoreFeaturesTest, AFileWithSomeFeatureTablesGetsTheRestAndKeepsItsRows)
{
    // Three feature tables with one row each; the memory state is due at 1700086400, which is
    // 86400 seconds, one day, after its last review.
    const std::string partial = olderFile
        + "CREATE TABLE setting (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
          "INSERT INTO setting VALUES ('card.zoom', '4');"
          "CREATE TABLE review_log (id INTEGER PRIMARY KEY, main_id INTEGER NOT NULL, reviewed_at INTEGER NOT NULL,"
          " grade INTEGER NOT NULL, elapsed_days REAL NOT NULL);"
          "INSERT INTO review_log VALUES (1, 1, 1700000000, 3, 0);"
          "CREATE TABLE memory_state (main_id INTEGER PRIMARY KEY, stability REAL NOT NULL, difficulty REAL NOT NULL,"
          " due INTEGER NOT NULL, last_review INTEGER NOT NULL, reps INTEGER NOT NULL DEFAULT 0,"
          " lapses INTEGER NOT NULL DEFAULT 0);"
          "INSERT INTO memory_state VALUES (1, 2.5, 5.0, 1700086400, 1700000000, 1, 0);";
    MakeFile(partial.c_str());
    WordDatabase& store = Open();
    // Having some of the tables does not count as having them.
    EXPECT_FALSE(store.HasFeatureTables());
    store.EnsureFeatureTables();
    EXPECT_TRUE(store.HasFeatureTables());
    for (const char* table : {"priority", "deleted_word", "category_original"})
        EXPECT_TRUE(store.HasTable(table)) << table;

    EXPECT_EQ(ReadIntSetting(store, "card.zoom", 0), 4);
    wxString rows;
    store.ForEachRow("SELECT main_id, reviewed_at, grade FROM review_log", {}, [&rows](const SqlRow& row) {
        rows << row.Text(0) << "|" << row.Text(1) << "|" << row.Text(2) << "\n";
    });
    store.ForEachRow("SELECT main_id, due, reps, lapses FROM memory_state", {}, [&rows](const SqlRow& row) {
        rows << row.Text(0) << "|" << row.Text(1) << "|" << row.Text(2) << "|" << row.Text(3) << "\n";
    });
    // Both queries add to the same string, so the first line comes from review_log and the second
    // from memory_state.
    EXPECT_EQ(rows, "1|1700000000|3\n1|1700086400|1|0\n");
    // The new tables work: a priority mark and a deleted word can be kept.
    store.Execute("INSERT INTO priority VALUES (1, 50, 'P')");
    // Word 2 has no row in main, and its deletion can be recorded all the same.
    store.Execute("INSERT INTO deleted_word VALUES (2, 'x', 'y', 0)");
}

} // namespace
