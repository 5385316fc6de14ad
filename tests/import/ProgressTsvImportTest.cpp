// SPDX-License-Identifier: GPL-3.0-or-later
// --keep-progress with the program's progress export (store/ProgressTsv.h)
// as OLD, and a deleted word that shares its forms with another word when
// a restore imports the very dictionary file again.
#include "tests/import/ImportTestSupport.h"

#include <sys/stat.h>
#include <utime.h>

#include <ctime>

namespace importtest {
namespace {

const char* const edict = "日本 [にほん] /(n) Japan/\n"
                          "猫 [ねこ] /(n) cat/\n"
                          "あら /(int) (fem) oh/ah/(P)/\n"
                          "あら /(n) (uk) saw-edged perch/\n"
                          "犬 [いぬ] /(n) dog/\n";

// Written by hand as docs/export.md describes the file: entry, written
// forms, readings, rating, views, deleted_at, glosses. The entry numbers
// are another dictionary's: the texts find the words.
const char* const progressTsv =
    "entry\twritten_forms\treadings\trating\tviews\tdeleted_at\tglosses\n"
    "101\t日本\tにほん\t4\t10\t\tJapan\n"
    "102\t\tあら\t3\t2\t\tsaw-edged perch\n"
    "103\t犬\tいぬ\t0\t5\t\tdog\n"
    "104\t猫\tねこ\t0\t0\t1700000000\t\n";

class ProgressTsvImportTest : public testing::Test {
protected:
    void Import(const std::vector<std::string>& options, const std::string& database)
    {
        std::vector<std::string> arguments = options;
        arguments.push_back(source);
        arguments.push_back(database);
        result = RunImport(arguments);
    }

    ScratchFolder folder;
    const std::string source = folder / "edict";
    const std::string tsv = folder / "progress.tsv";
    const std::string oldDatabase = folder / "old.sqlite";
    const std::string newDatabase = folder / "new.sqlite";
    CommandResult result;
};

TEST_F(ProgressTsvImportTest, CarriesEveryRatingViewAndDeletionOfTheExportToItsWord)
{
    WriteBytes(source, ToEucJp(edict));
    WriteBytes(tsv, progressTsv);
    Import({"--keep-progress", tsv}, newDatabase);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ProgressRows(newDatabase), (Texts{"あら|(female term or language) oh|0|0",
                                            "あら|(usually written using kana alone) saw-edged perch|3|2",
                                            "いぬ|dog|0|5", "にほん|Japan|4|10"}));
    EXPECT_EQ(Rows(newDatabase, "SELECT kanji, hirakata, deleted_at FROM deleted_word"),
              (Texts{"猫|ねこ|1700000000"}));
    EXPECT_TRUE(Contains(result.out, "3 of 3 words found in the new dictionary and carried over"));
    EXPECT_TRUE(Contains(result.out, "1 deleted word stays deleted"));
}

TEST_F(ProgressTsvImportTest, ALineThatIsNoRowStopsTheImportWithItsNumber)
{
    WriteBytes(source, ToEucJp(edict));
    struct Case {
        const char* line;
        const char* said;
    };
    for (const Case& c : {Case{"101\t日本\tにほん\t4\t10\tJapan\n", "progress.tsv:3: 6 columns, not 7"},
                          Case{"101\t日本\tにほん\tfour\t10\t\tJapan\n", "progress.tsv:3: the entry number, rating"},
                          Case{"103\t犬\tいぬ\t1\t1\t\tdog\n", "progress.tsv:3: the word 103 is there twice"}}) {
        SCOPED_TRACE(c.line);
        WriteBytes(tsv, std::string("entry\twritten_forms\treadings\trating\tviews\tdeleted_at\tglosses\n") +
                            "103\t犬\tいぬ\t0\t5\t\tdog\n" + c.line);
        Import({"--keep-progress", tsv}, newDatabase);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Contains(result.err, c.said)) << result.err;
        EXPECT_EQ(folder.Files(), (Texts{"edict", "progress.tsv"}));
    }
}

// あら "oh" deleted: its record has only the form and reading, which あら
// "saw-edged perch" shares. From the same file, unchanged, its line number
// tells which; from a file changed since, nothing does.
TEST_F(ProgressTsvImportTest, ADeletedHomographKeepsItsIdOnlyInTheSameUnchangedFile)
{
    WriteBytes(source, ToEucJp(edict));
    Import({"--quiet"}, oldDatabase);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string oh =
        Rows(oldDatabase, "SELECT main_id FROM english WHERE english LIKE '%oh%'").at(0);
    Execute(oldDatabase, "DELETE FROM main WHERE id = " + oh + "; DELETE FROM kanji WHERE main_id = " + oh +
                             "; DELETE FROM hirakata WHERE main_id = " + oh + "; DELETE FROM english WHERE main_id = " +
                             oh + "; INSERT INTO deleted_word VALUES (" + oh + ", '', 'あら', 1700000000)");
    // The import's record is to the second; the file must be older than it.
    const std::time_t longAgo = std::time(nullptr) - 3600;
    const utimbuf before{longAgo, longAgo};
    ASSERT_EQ(utime(source.c_str(), &before), 0);
    Execute(oldDatabase, "UPDATE dictionary_source SET imported = strftime('%Y-%m-%dT%H:%M:%SZ', 'now')");
    Import({"--keep-progress", oldDatabase}, newDatabase);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ProgressRows(newDatabase), (Texts{"あら|(usually written using kana alone) saw-edged perch|0|0",
                                            "いぬ|dog|0|0", "にほん|Japan|0|0", "ねこ|cat|0|0"}));

    // Changed after the old import: the rule of the forms alone, which
    // keeps the deletion in neither word.
    const std::time_t later = std::time(nullptr) + 3600;
    const utimbuf after{later, later};
    ASSERT_EQ(utime(source.c_str(), &after), 0);
    Import({"--force", "--keep-progress", oldDatabase}, newDatabase);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Rows(newDatabase, "SELECT count(*) FROM hirakata WHERE hirakata = 'あら'"), (Texts{"2"}));
    EXPECT_TRUE(Contains(result.out, "1 deleted word matches two new words and is kept in neither"));
}

} // namespace
} // namespace importtest
