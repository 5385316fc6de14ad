// --keep-progress: ratings and view counts follow the word, not the row,
// from one dictionary release or format to the next.
#include "tests/import/ImportTestSupport.h"

namespace importtest {
namespace {

const char* const oldEdict = "日本 [にほん] /(n) Japan/\n"
                             "猫 [ねこ] /(n) cat/\n"
                             "犬 [いぬ] /(n) dog/\n"
                             "ヽ /(unc) repetition mark in katakana/\n";

// The next release: a word less, a word more, the rest moved, so that no
// word keeps its line number.
const char* const newEdict = "鳥 [とり] /(n) bird/\n"
                             "ヽ /(unc) repetition mark in katakana/\n"
                             "犬 [いぬ] /(n) dog/(n) hound/\n"
                             "日本 [にほん] /(n) Japan/\n";

class KeepProgressTest : public testing::Test {
protected:
    // Imports `source` (UTF-8 EDICT, or JMdict XML) into `database`.
    void Import(const std::string& text, const std::string& database, const std::vector<std::string>& options = {})
    {
        const std::string source = folder / "source";
        WriteBytes(source, text.front() == '<' ? text : ToEucJp(text));
        std::vector<std::string> arguments = options;
        arguments.push_back(source);
        arguments.push_back(database);
        result = RunImport(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
    }

    void Rate(const std::string& database, const std::string& reading, int rating, int views)
    {
        Execute(database,
                "UPDATE main SET frequency_id = " + std::to_string(rating) + ", nbview = " + std::to_string(views) +
                    " WHERE id IN (SELECT main_id FROM hirakata WHERE hirakata = '" + reading + "')");
    }

    // Rating and views of each word, by reading.
    std::vector<std::string> Progress(const std::string& database) const
    {
        return Rows(database,
                    "SELECT h.hirakata, m.frequency_id, m.nbview FROM main m "
                    "JOIN hirakata h ON h.main_id = m.id ORDER BY h.hirakata");
    }

    ScratchFolder folder;
    const std::string oldDatabase = folder / "old.sqlite";
    const std::string newDatabase = folder / "new.sqlite";
    CommandResult result;
};

TEST_F(KeepProgressTest, EdictWordsAreMatchedByWrittenFormAndReading)
{
    Import(oldEdict, oldDatabase);
    Rate(oldDatabase, "にほん", 4, 10);
    Rate(oldDatabase, "ねこ", 2, 3);
    Rate(oldDatabase, "ヽ", 1, 0);
    Import(newEdict, newDatabase, {"--keep-progress", oldDatabase});
    EXPECT_EQ(Progress(newDatabase), (Texts{"いぬ|0|0", "とり|0|0", "にほん|4|10", "ヽ|1|0"}));
    EXPECT_TRUE(Contains(result.out, "by written form and reading"));
    EXPECT_TRUE(
        Contains(result.out, "3 of 4 words carried (2 rated or viewed), 1 without a match (1 rated or viewed)"));
}

TEST_F(KeepProgressTest, JmdictWordsAreMatchedByEntryNumberEvenWhenTheirFormsChanged)
{
    const std::string xml = ReadBytes(Fixture("JMdict_e.xml"));
    Import(xml, oldDatabase);
    Rate(oldDatabase, "いく", 3, 7);
    Rate(oldDatabase, "めいはく", 2, 1);
    // The new release spells 明白 differently and drops ヽ.
    std::string next = Replace(xml, "<keb>明白</keb>", "<keb>明々白々</keb>");
    next = Replace(next, "<reb>めいはく</reb>", "<reb>めいめいはくはく</reb>");
    next = Replace(next, "<ent_seq>1000000</ent_seq>", "<ent_seq>1000001</ent_seq>");
    next = Replace(next, "<reb>ヽ</reb>", "<reb>ゝ</reb>");
    Import(next, newDatabase, {"--keep-progress", oldDatabase});
    EXPECT_EQ(Rows(newDatabase, "SELECT id, frequency_id, nbview FROM main ORDER BY id"),
              (Texts{"1000001|0|0", "1000220|2|1", "1578850|3|7"}));
    EXPECT_TRUE(Contains(result.out, "by entry number"));
    EXPECT_TRUE(Contains(result.out, "2 of 3 words carried (2 rated or viewed), 1 without a match"));
}

TEST_F(KeepProgressTest, FromEdictToJmdictTheWordWithMostSharedFormsWins)
{
    // Old EDICT has 行く twice, one word per reading; JMdict has one word
    // with both readings, which shares one pair of written form and reading
    // with each: the rated old word wins over the unrated one.
    Import("行く [いく] /(v5k-s) to go/\n行く [ゆく] /(v5k-s) to go (literary)/\n明白 [めいはく] /(adj-na) obvious/\n",
           oldDatabase);
    Rate(oldDatabase, "ゆく", 4, 2);
    Import(ReadBytes(Fixture("JMdict_e.xml")), newDatabase, {"--keep-progress", oldDatabase});
    EXPECT_EQ(Rows(newDatabase, "SELECT id, frequency_id, nbview FROM main ORDER BY id"),
              (Texts{"1000000|0|0", "1000220|0|0", "1578850|4|2"}));
    EXPECT_TRUE(Contains(result.out, "2 of 3 words carried"));
    EXPECT_TRUE(Contains(result.out, "1 matched only words that a closer old word took"));
}

TEST_F(KeepProgressTest, CarriesTheSettingsAndPosition)
{
    Import(oldEdict, oldDatabase);
    Execute(oldDatabase,
            "UPDATE pref SET pref = 0 WHERE id = 1; UPDATE pref SET pref = 1 WHERE id = 2;"
            "UPDATE quitstate SET quitstate = 5 WHERE id = 1; UPDATE quitstate SET quitstate = 42 WHERE id = 2");
    Import(newEdict, newDatabase, {"--keep-progress", oldDatabase});
    EXPECT_EQ(Rows(newDatabase, "SELECT id, pref FROM pref ORDER BY id"), (Texts{"1|0", "2|1"}));
    EXPECT_EQ(Rows(newDatabase, "SELECT id, quitstate FROM quitstate ORDER BY id"), (Texts{"1|5", "2|42", "3|0", "4|0", "5|0"}));
}

TEST_F(KeepProgressTest, UpdatesADatabaseInPlace)
{
    Import(oldEdict, oldDatabase);
    Rate(oldDatabase, "いぬ", 3, 1);
    Import(newEdict, oldDatabase, {"--force", "--keep-progress", oldDatabase});
    EXPECT_EQ(Progress(oldDatabase), (Texts{"いぬ|3|1", "とり|0|0", "にほん|0|0", "ヽ|0|0"}));
}

TEST_F(KeepProgressTest, AnOldFileThatIsNoWordDatabaseStopsTheImportBeforeAnythingIsWritten)
{
    const std::string source = folder / "edict";
    WriteBytes(source, ToEucJp(newEdict));
    const std::string notADatabase = folder / "notes.txt";
    WriteBytes(notADatabase, "just some notes\n");
    const std::string otherDatabase = folder / "other.sqlite";
    Execute(otherDatabase, "CREATE TABLE t (x)");
    for (const std::string& old : {notADatabase, otherDatabase, folder / "missing.sqlite"}) {
        const CommandResult failed = RunImport({"--keep-progress", old, source, newDatabase});
        EXPECT_EQ(failed.status, 1) << old;
        EXPECT_TRUE(Contains(failed.err, old + ": ")) << old;
    }
    EXPECT_EQ(folder.Files(), (Texts{"edict", "notes.txt", "other.sqlite"}));
}

} // namespace
} // namespace importtest
