// SPDX-License-Identifier: GPL-3.0-or-later
// --keep-progress looks words up by a hash of their keys: words whose keys
// share a hash are still told apart by their texts. Each case is carried
// with the real hash and with one that gives every key the same value; both
// must carry the same progress to the same words and keep the same words
// deleted.
#include "tests/import/ImportTestSupport.h"
#include "tools/import/KeepProgress.h"

#include <filesystem>

namespace importtest {
namespace {

using dictimport::CarryLearnerState;
using dictimport::CarryReport;
using dictimport::LearnerState;
using dictimport::LoadLearnerState;

std::uint64_t OneHashForAll(const std::string&)
{
    return 42;
}

struct CollisionCase {
    const char* name;
    const char* oldEdict;
    // SQL run on the old file: ratings, views, deletions.
    std::string learnerDid;
    const char* newEdict;
    // reading|first gloss|rating|views of each new word, and the written
    // forms and readings of deleted_word.
    Texts progress;
    Texts deleted;
};

// A deletion as the program records it: the word's rows go, a
// deleted_word row stays.
std::string DeleteWord(const std::string& kanji, const std::string& reading)
{
    const std::string word = "(SELECT main_id FROM hirakata WHERE hirakata = '" + reading + "')";
    std::string sql = "INSERT INTO deleted_word (main_id, kanji, hirakata, deleted_at) SELECT " + word + ", '" + kanji +
                      "', '" + reading + "', 1700000000;";
    for (const char* table : {"kanji", "english", "category", "hirakata"})
        sql += std::string("DELETE FROM ") + table + " WHERE main_id = (SELECT main_id FROM deleted_word);";
    return sql + "DELETE FROM main WHERE id = (SELECT main_id FROM deleted_word)";
}

void PrintTo(const CollisionCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyHashCollisionTest : public testing::TestWithParam<CollisionCase> {
protected:
    void Import(const std::string& edict, const std::string& database)
    {
        const std::string source = folder / "source";
        WriteBytes(source, ToEucJp(edict));
        const CommandResult result = RunImport({"--quiet", source, database});
        ASSERT_EQ(result.status, 0) << result.err;
    }

    CarryReport Carry(const std::string& database, dictimport::KeyHash hash)
    {
        const LearnerState old = LoadLearnerState(oldDatabase);
        const dictimport::SqliteConnection db = dictimport::OpenSqlite(database, SQLITE_OPEN_READWRITE);
        return CarryLearnerState(old, db.get(), false, std::string(), hash);
    }

    ScratchFolder folder;
    const std::string oldDatabase = folder / "old.sqlite";
    const std::string hashed = folder / "hashed.sqlite";
    const std::string colliding = folder / "colliding.sqlite";
};

TEST_P(KeyHashCollisionTest, WordsWhoseKeysShareAHashAreToldApartByTheirTexts)
{
    const CollisionCase& c = GetParam();
    Import(c.oldEdict, oldDatabase);
    Execute(oldDatabase, c.learnerDid);
    Import(c.newEdict, hashed);
    std::filesystem::copy_file(hashed, colliding);

    const CarryReport byHash = Carry(hashed, dictimport::KeyHashOf);
    const CarryReport byOneHash = Carry(colliding, OneHashForAll);
    for (const std::string& database : {hashed, colliding}) {
        SCOPED_TRACE(database);
        EXPECT_EQ(ProgressRows(database), c.progress);
        EXPECT_EQ(Rows(database, "SELECT kanji, hirakata FROM deleted_word ORDER BY 1, 2"), c.deleted);
    }
    EXPECT_EQ(byOneHash.carried, byHash.carried);
    EXPECT_EQ(byOneHash.unmatched, byHash.unmatched);
    EXPECT_EQ(byOneHash.ambiguous, byHash.ambiguous);
    EXPECT_EQ(byOneHash.deletionsKept, byHash.deletionsKept);
    EXPECT_EQ(byOneHash.deletionsGone, byHash.deletionsGone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyHashCollisionTest,
    testing::Values(
        // Every word found by its content, each under another id now.
        CollisionCase{"moved", "日本 [にほん] /(n) Japan/\n猫 [ねこ] /(n) cat/\n犬 [いぬ] /(n) dog/\n",
                      "UPDATE main SET frequency_id = 4, nbview = 10 WHERE id IN (SELECT main_id FROM hirakata "
                      "WHERE hirakata = 'にほん');"
                      "UPDATE main SET frequency_id = 2, nbview = 3 WHERE id IN (SELECT main_id FROM hirakata "
                      "WHERE hirakata = 'ねこ')",
                      "犬 [いぬ] /(n) dog/\n鳥 [とり] /(n) bird/\n猫 [ねこ] /(n) cat/\n日本 [にほん] /(n) Japan/\n",
                      {"いぬ|dog|0|0", "とり|bird|0|0", "にほん|Japan|4|10", "ねこ|cat|2|3"},
                      {}},
        // The same form and reading, two meanings: by the content key the
        // rated one finds its own, not its homograph.
        CollisionCase{"homographs", "あら /(int) (fem) oh/ah/(P)/\nあら /(n) (uk) saw-edged perch/\n",
                      "UPDATE main SET frequency_id = 3, nbview = 5 WHERE id IN (SELECT main_id FROM english "
                      "WHERE english LIKE '%perch%')",
                      "あら /(n) (uk) saw-edged perch/\nあら /(int) (fem) oh/ah/(P)/\n",
                      {"あら|(female term or language) oh|0|0", "あら|(usually written using kana alone) saw-edged perch|3|5"},
                      {}},
        // A changed gloss: found by its form and reading among words that
        // all share the hash.
        CollisionCase{"closest glosses", "犬 [いぬ] /(n) dog/\n猫 [ねこ] /(n) cat/\n",
                      "UPDATE main SET frequency_id = 1, nbview = 2 WHERE id IN (SELECT main_id FROM hirakata "
                      "WHERE hirakata = 'いぬ')",
                      "猫 [ねこ] /(n) cat/\n犬 [いぬ] /(n) dog/(n) hound/\n",
                      {"いぬ|dog|1|2", "ねこ|cat|0|0"},
                      {}},
        // The deleted word's forms find it alone, not the other words.
        CollisionCase{"deleted", "日本 [にほん] /(n) Japan/\n猫 [ねこ] /(n) cat/\n",
                      DeleteWord("猫", "ねこ"),
                      "猫 [ねこ] /(n) cat/(n) puss/\n日本 [にほん] /(n) Japan/\n犬 [いぬ] /(n) dog/\n",
                      {"いぬ|dog|0|0", "にほん|Japan|0|0"},
                      {"猫|ねこ"}}));

} // namespace
} // namespace importtest
