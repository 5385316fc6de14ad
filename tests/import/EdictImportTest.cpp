// Importing an EDICT file in EUC-JP, as Debian ships it: every table of the
// new database, the grouping of lines into words and the report of bad lines.
#include "tests/import/ImportTestSupport.h"

#include <algorithm>

namespace importtest {
namespace {

class EdictImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A byte sequence that EUC-JP does not have spoils line 14 alone.
        WriteBytes(edict, ToEucJp(ReadBytes(Fixture("edict.utf8"))) + "\xFF\xFE [x] /y/\n");
        result = RunImport({edict, database});
        ASSERT_EQ(result.status, 0) << result.err;
    }

    std::vector<std::string> Rows(const std::string& sql) const { return importtest::Rows(database, sql); }

    ScratchFolder folder;
    const std::string edict = folder / "edict";
    const std::string database = folder / "dict.sqlite";
    CommandResult result;
};

TEST_F(EdictImportTest, NumbersWordsInTheOrderOfTheirFirstLine)
{
    EXPECT_EQ(Rows("SELECT id, frequency_id, nbview FROM main ORDER BY id"),
              (Texts{"1|0|0", "2|0|0", "3|0|0", "4|0|0", "5|0|0", "6|0|0", "7|0|0", "8|0|0"}));
}

TEST_F(EdictImportTest, LinesWithTheSameReadingAndGlossesAreOneWordWithSeveralWrittenForms)
{
    // Lines 3, 4 and 6 are one word; the two readings of 行く and of 日本 are
    // two words each, since EDICT gives no sign that they belong together.
    EXPECT_EQ(Rows("SELECT main_id, kanji FROM kanji ORDER BY main_id, rowid"),
              (Texts{"2|〆切", "2|締め切り", "2|締切", "3|行く", "4|行く", "5|ＤＮＳ", "6|日本", "7|日本", "8|一寸"}));
    EXPECT_EQ(
        Rows("SELECT main_id, hirakata FROM hirakata ORDER BY main_id, rowid"),
        (Texts{"1|ヽ", "2|しめきり", "3|いく", "4|ゆく", "5|ディーエヌエス", "6|にほん", "7|にっぽん", "8|ちょっと"}));
}

TEST_F(EdictImportTest, GlossesAreOneRowEachWithoutCodesSenseNumbersOrPriorityMarks)
{
    EXPECT_EQ(Rows("SELECT main_id, english FROM english ORDER BY main_id, rowid"),
              (Texts{"1|repetition mark in katakana", "2|deadline", "2|closing", "2|cut-off", "3|to go", "3|to move",
                     "3|(uk) to die", "4|to go", "4|to move", "4|(uk) to die", "5|(comp) DNS", "5|Domain Name System",
                     "6|Japan", "7|Japan", "8|(uk) (one's) a little"}));
}

TEST_F(EdictImportTest, CodesAreEntityReferencesOncePerWord)
{
    // Word 2 gains &adj-no; from its third line.
    EXPECT_EQ(Rows("SELECT main_id, category FROM category ORDER BY main_id, rowid"),
              (Texts{"1|&unc;", "2|&n;", "2|&adj-no;", "3|&v5k-s;", "3|&vi;", "4|&v5k-s;", "4|&vi;", "5|&n;", "6|&n;",
                     "7|&n;", "8|&adv;", "8|&int;"}));
}

TEST_F(EdictImportTest, HasTheFixedRowsAndTheIndexesOfTheSchema)
{
    EXPECT_EQ(Rows("SELECT id, pref FROM pref ORDER BY id"), (Texts{"1|1", "2|0"}));
    EXPECT_EQ(Rows("SELECT id, quitstate FROM quitstate ORDER BY id"), (Texts{"1|0", "2|0", "3|0", "4|0", "5|0"}));
    EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
              (Texts{"category_by_code", "category_by_word", "english_by_word", "hirakata_by_word", "kanji_by_word",
                     "memory_state_by_due", "priority_by_rank", "review_log_by_word"}));
    EXPECT_EQ(Rows("SELECT format, ids FROM dictionary_source"), (Texts{"EDICT|line"}));
}

TEST_F(EdictImportTest, ReportsEachBadLineWithItsNumberAndGoesOn)
{
    EXPECT_TRUE(Contains(result.err, edict + ":9: no gloss; skipped"));
    EXPECT_TRUE(Contains(result.err, edict + ":11: the reading in [...] is not closed"));
    EXPECT_TRUE(Contains(result.err, edict + ":14: not valid EUC-JP text; skipped"));
    EXPECT_TRUE(Contains(result.out, "8 words, 3 skipped"));
}

TEST(EdictImport, ShowsTheFirstTwentyBadLinesAndCountsTheRest)
{
    ScratchFolder folder;
    std::string text = "日本 [にほん] /(n) Japan/\n";
    for (int i = 0; i < 25; ++i)
        text += "語 [ご] /\n";
    WriteBytes(folder / "edict", ToEucJp(text));
    const CommandResult result = RunImport({folder / "edict", folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 21);
    EXPECT_TRUE(Contains(result.err, folder / "edict" + ":21: no gloss; skipped\n"));
    EXPECT_FALSE(Contains(result.err, ":22:"));
    EXPECT_TRUE(Contains(result.err, "vokabo-import: 5 more skipped, not shown\n"));
    EXPECT_TRUE(Contains(result.out, "1 word, 25 skipped"));
}

TEST(EdictImport, ReadsUtf8AndGzipToo)
{
    ScratchFolder folder;
    const std::string source = folder / "edict.gz";
    WriteBytes(source, Gzip(ReadBytes(Fixture("edict.utf8"))));
    const CommandResult result = RunImport({source, folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT kanji FROM kanji WHERE main_id = 2 ORDER BY rowid"),
              (Texts{"〆切", "締め切り", "締切"}));
}

TEST(EdictImport, Edict2EntryNumbersBecomeTheIds)
{
    ScratchFolder folder;
    const std::string source = folder / "edict2";
    WriteBytes(source,
               ToEucJp("明白;明々白々 [めいはく] /(adj-na,n) obvious/EntL1000220X/\n"
                       "行く;逝く [いく;ゆく] /(v5k-s,vi) to go/EntL1578850X/\n"));
    const CommandResult result = RunImport({source, folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT id FROM main ORDER BY id"), (Texts{"1000220", "1578850"}));
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT ids FROM dictionary_source"), (Texts{"entry"}));
}

} // namespace
} // namespace importtest
