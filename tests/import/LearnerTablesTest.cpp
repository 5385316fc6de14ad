// SPDX-License-Identifier: GPL-3.0-or-later
// The one list of learner tables: the marker lines of store/features.sql
// name every table as the learner's or as derived, and --keep-progress
// carries every learner table, by its own rule or row by row, or stops.
#include "store/SchemaText.h"
#include "tests/import/ImportTestSupport.h"
#include "tools/import/DictionaryWord.h"
#include "tools/import/KeepProgress.h"

#include <algorithm>
#include <set>

namespace importtest {
namespace {

using dictimport::CarryLearnerState;
using dictimport::CarryReport;
using dictimport::ImportError;
using dictimport::LearnerState;
using dictimport::LoadLearnerState;

// The unmarked case leaves the switch and shares the last return with a value outside the
// enumerators, so each input gives a word. With no default label, a compiler that warns of
// unhandled enumerators can point here when a kind is added.
std::string KindName(TableKind kind)
{
    switch (kind) {
    case TableKind::learner: return "learner";
    case TableKind::derived: return "derived";
    case TableKind::unmarked: break;
    }
    return "unmarked";
}

// Each table as "name:kind", in schema order.
Texts Described(const std::vector<SchemaTable>& tables)
{
    Texts described;
    for (const SchemaTable& table : tables)
        described.push_back(table.name + ":" + KindName(table.kind));
    return described;
}

TEST(SchemaTablesTest, TheMarkerLineRightBeforeATableSaysItsKind)
{
    // Each statement tries one rule. The marker of ranks is indented and has more text after
    // "derived table"; apart loses its marker to the blank line, covered loses it to the other
    // comment. The virtual table counts as a table, while the CREATE TABLE inside a comment and
    // the index do not.
    const std::string schema = "-- Not a table: CREATE TABLE in a comment.\n"
                               "-- learner table\n"
                               "CREATE TABLE IF NOT EXISTS notes (main_id INTEGER, note TEXT);\n"
                               "  -- derived table, from the dictionary\n"
                               "  CREATE TABLE ranks(main_id INTEGER);\n"
                               "-- learner table\n"
                               "\n"
                               "CREATE TABLE apart (x);\n"
                               "-- learner table\n"
                               "-- another comment in between\n"
                               "CREATE TABLE covered (x);\n"
                               "CREATE TABLE IF NOT EXISTS bare (x);\n"
                               "-- derived table\n"
                               "CREATE VIRTUAL TABLE IF NOT EXISTS found USING fts5(gloss);\n"
                               "CREATE INDEX IF NOT EXISTS notes_by_word ON notes (main_id);\n";
    EXPECT_EQ(Described(SchemaTables(schema)), (Texts{"notes:learner", "ranks:derived", "apart:unmarked",
                                                      "covered:unmarked", "bare:unmarked", "found:derived"}));
    // Only notes is left: a table without a valid marker is not taken for the learner's, and so
    // would not be carried.
    EXPECT_EQ(LearnerTables(schema), (Texts{"notes"}));
}

// The tables SQLite itself makes of the schema, not the parser's reading
// of it: a table the parser missed could not be forgotten unnoticed.
TEST(SchemaTablesTest, EveryTableOfTheFeaturesIsALearnerTableOrDerived)
{
    ScratchFolder folder;
    const std::string database = folder / "schema.sqlite";
    Execute(database, wordDatabaseSchema);
    // The words' own tables, which are not looked up in the feature schema. A new table in the
    // database must either be marked there or be named here, or the loop below fails.
    const std::set<std::string> wordTables = {"main", "kanji", "hirakata", "english", "category", "pref", "quitstate"};
    const std::vector<SchemaTable> described = SchemaTables(featureTablesSchema);
    for (const std::string& table :
         Rows(database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
        if (wordTables.count(table))
            continue;
        const auto found = std::find_if(described.begin(), described.end(),
                                        [&](const SchemaTable& schemaTable) { return schemaTable.name == table; });
        // Must be an ASSERT: the next check dereferences found, which is the end iterator when the
        // table is missing. The check of the kind is only an EXPECT, so one run reports more than
        // one unmarked table.
        ASSERT_NE(found, described.end()) << table << " is not found in the text of store/features.sql";
        EXPECT_NE(found->kind, TableKind::unmarked)
            << table << ": mark it in store/features.sql with \"-- learner table\" or \"-- derived table\"";
    }
    // The learner's rows that the program writes today.
    const Texts learner = LearnerTables();
    // Checks one direction only: a list without one of these four fails, a list with more tables
    // passes.
    for (const char* table : {"setting", "review_log", "memory_state", "deleted_word"})
        EXPECT_NE(std::find(learner.begin(), learner.end(), table), learner.end()) << table;
}

// Tables the program does not have: one whose rows belong to words, one
// whose rows belong to none.
const char* const extraSchema = "-- learner table\n"
                                "CREATE TABLE IF NOT EXISTS word_note (id INTEGER PRIMARY KEY, main_id INTEGER NOT NULL, "
                                "note TEXT NOT NULL);\n"
                                "-- learner table\n"
                                "CREATE TABLE IF NOT EXISTS study_goal (name TEXT PRIMARY KEY, target INTEGER NOT NULL);\n";

// Both databases are made by real imports, so the word ids come from the importer. A test then
// adds tables and rows to the old file, calls Carry and reads the new file.
class GenericLearnerTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        Import("日本 [にほん] /(n) Japan/\n猫 [ねこ] /(n) cat/\n犬 [いぬ] /(n) dog/\n", oldDatabase);
        // 日本 moves from word 1 to word 3, 猫 is gone.
        Import("鳥 [とり] /(n) bird/\n犬 [いぬ] /(n) dog/\n日本 [にほん] /(n) Japan/\n", newDatabase);
    }

    void Import(const std::string& edict, const std::string& database)
    {
        // Each call overwrites the same source file, which is needed only until the import has
        // ended.
        const std::string source = folder / "source";
        WriteBytes(source, ToEucJp(edict));
        const CommandResult result = RunImport({"--quiet", source, database});
        // ASSERT_EQ needs a function that returns void, and it leaves only this helper. As SetUp
        // makes the calls, GoogleTest still skips the test's body after a failure here.
        ASSERT_EQ(result.status, 0) << result.err;
    }

    // Looks the id up by reading, so that the tests need not assume how ids are given out. A
    // reading that is not there makes at(0) throw, which fails the test instead of putting an
    // empty id into its SQL.
    static std::string IdOf(const std::string& database, const std::string& reading)
    {
        return Rows(database, "SELECT main_id FROM hirakata WHERE hirakata = '" + reading + "'").at(0);
    }

    // What --keep-progress does, with the program's learner tables and
    // those of `extra`.
    CarryReport Carry(const std::string& extra)
    {
        // The extra schema only lengthens the list of tables to read. It creates nothing: a test
        // must first run it on the databases that are to have those tables.
        const LearnerState old = LoadLearnerState(oldDatabase, LearnerTables(featureTablesSchema + extra));
        const dictimport::SqliteConnection db = dictimport::OpenSqlite(newDatabase, SQLITE_OPEN_READWRITE);
        return CarryLearnerState(old, db.get(), false);
    }

    // Declared before the paths because members are initialized in order of declaration, and both
    // paths are built from it.
    ScratchFolder folder;
    const std::string oldDatabase = folder / "old.sqlite";
    const std::string newDatabase = folder / "new.sqlite";
};

TEST_F(GenericLearnerTableTest, ATableAddedToTheListIsCarriedWithTheWordsMapped)
{
    Execute(oldDatabase, extraSchema);
    Execute(newDatabase, extraSchema);
    // One note for each old word, under the old file's ids, one row that belongs to no word, and
    // one setting.
    Execute(oldDatabase, "INSERT INTO word_note (id, main_id, note) VALUES (1, " + IdOf(oldDatabase, "にほん") +
                             ", 'capital: Tokyo'), (2, " + IdOf(oldDatabase, "ねこ") + ", 'neko'), (3, " +
                             IdOf(oldDatabase, "いぬ") + ", 'inu');"
                             "INSERT INTO study_goal (name, target) VALUES ('daily', 20);"
                             "INSERT INTO setting (name, value) VALUES ('recall.hide_answer', '1')");
    const CarryReport report = Carry(extraSchema);
    // The notes keep their own id, 1 and 3, while main_id becomes the word's id in the new file.
    // Note 2 does not come along, since 猫 has no word to belong to there.
    EXPECT_EQ(Rows(newDatabase, "SELECT id, main_id, note FROM word_note ORDER BY id"),
              (Texts{"1|" + IdOf(newDatabase, "にほん") + "|capital: Tokyo", "3|" + IdOf(newDatabase, "いぬ") + "|inu"}));
    EXPECT_EQ(Rows(newDatabase, "SELECT name, target FROM study_goal"), (Texts{"daily|20"}));
    // The program's own learner tables go along as before.
    EXPECT_EQ(Rows(newDatabase, "SELECT name, value FROM setting"), (Texts{"recall.hide_answer|1"}));
    // Two notes, one study goal and one setting.
    EXPECT_EQ(report.featureRowsCarried, 4u);
    EXPECT_EQ(report.featureRowsDropped, 1u);  // 猫's note
}

TEST_F(GenericLearnerTableTest, ATableThatNamesWordsByAnotherColumnStopsTheCarryBeforeAnythingIsWritten)
{
    // The table has main_id as well, so a carry that looked no further would map that column and
    // leave other_main_id with an id of the old file.
    const std::string linked = "-- learner table\n"
                               "CREATE TABLE IF NOT EXISTS word_link (main_id INTEGER NOT NULL, other_main_id INTEGER NOT NULL);\n";
    Execute(oldDatabase, linked);
    Execute(oldDatabase, "INSERT INTO word_link VALUES (1, 2)");
    try {
        // Only the load is called, and it knows nothing of the new file, so the refusal comes
        // before that file is even opened.
        LoadLearnerState(oldDatabase, LearnerTables(featureTablesSchema + linked));
        FAIL() << "word_link was read as if its rows could be carried";
    } catch (const ImportError& e) {
        // The message has to name the file, the table and the column, so that the one who added
        // the table can find it.
        EXPECT_TRUE(Contains(e.what(), oldDatabase + ": "));
        EXPECT_TRUE(Contains(e.what(), "\"word_link\""));
        EXPECT_TRUE(Contains(e.what(), "\"other_main_id\""));
    }
}

TEST_F(GenericLearnerTableTest, ALearnerTableTheNewFileLacksStopsTheCarry)
{
    // Only the old file gets the extra tables, so the 'daily' row has no table to go to.
    // EXPECT_THROW accepts an ImportError from either step of Carry, the load or the writing.
    Execute(oldDatabase, extraSchema);
    Execute(oldDatabase, "INSERT INTO study_goal (name, target) VALUES ('daily', 20)");
    EXPECT_THROW(Carry(extraSchema), ImportError);
}

} // namespace
} // namespace importtest
