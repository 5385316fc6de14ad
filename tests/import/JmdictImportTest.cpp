// Importing JMdict XML: ids from ent_seq, codes kept as the entity
// references of the file, one row per form, reading, gloss and code.
#include "tests/import/ImportTestSupport.h"

namespace importtest {
namespace {

struct JmdictForm {
    const char* name;
    bool compressed;
};

class JmdictImportTest : public testing::TestWithParam<JmdictForm> {
protected:
    void SetUp() override
    {
        const std::string xml = ReadBytes(Fixture("JMdict_e.xml"));
        // Named as plain text: the format is told from the content.
        WriteBytes(source, GetParam().compressed ? Gzip(xml) : xml);
        result = RunImport({source, database});
        ASSERT_EQ(result.status, 0) << result.err;
    }

    std::vector<std::string> Rows(const std::string& sql) const { return importtest::Rows(database, sql); }

    ScratchFolder folder;
    const std::string source = folder / "dictionary.txt";
    const std::string database = folder / "dict.sqlite";
    CommandResult result;
};

TEST_P(JmdictImportTest, IdsAreTheEntryNumbers)
{
    EXPECT_EQ(Rows("SELECT id, frequency_id, nbview FROM main ORDER BY id"),
              (Texts{"1000000|0|0", "1000220|0|0", "1578850|0|0"}));
    EXPECT_EQ(Rows("SELECT format, ids FROM dictionary_source"), (Texts{"JMdict|entry"}));
}

TEST_P(JmdictImportTest, WrittenFormsAndReadingsAreOneRowEach)
{
    // 1000000 is written in kana only: no kanji row.
    EXPECT_EQ(Rows("SELECT main_id, kanji FROM kanji ORDER BY main_id, rowid"),
              (Texts{"1000220|明白", "1578850|行く", "1578850|逝く", "1578850|往く"}));
    EXPECT_EQ(Rows("SELECT main_id, hirakata FROM hirakata ORDER BY main_id, rowid"),
              (Texts{"1000000|ヽ", "1000220|めいはく", "1578850|いく", "1578850|ゆく"}));
}

TEST_P(JmdictImportTest, GlossesAreTheEnglishOnes)
{
    EXPECT_EQ(
        Rows("SELECT main_id, english FROM english ORDER BY main_id, rowid"),
        (Texts{"1000000|repetition mark in katakana", "1000220|obvious", "1000220|clear & plain", "1000220|evident",
               "1578850|to go", "1578850|to move (towards)", "1578850|to die", "1578850|to pass away"}));
}

TEST_P(JmdictImportTest, CodesAreTheEntityReferencesNotTheirTextAndEachOnce)
{
    EXPECT_EQ(Rows("SELECT main_id, category FROM category ORDER BY main_id, rowid"),
              (Texts{"1000000|&unc;", "1000220|&adj-na;", "1000220|&n;", "1000220|&adj-no;", "1578850|&v5k-s;",
                     "1578850|&vi;"}));
}

TEST_P(JmdictImportTest, ReportsSkippedEntriesWithTheirLine)
{
    EXPECT_TRUE(Contains(result.err, source + ":98: entry 2000001 has no reading (reb); skipped"));
    EXPECT_TRUE(Contains(result.err, source + ":108: ent_seq 1000220 appears twice; skipped"));
    EXPECT_TRUE(Contains(result.err, source + ":118: entry 2000002 has no English gloss; skipped"));
    EXPECT_TRUE(Contains(result.out, "3 words, 3 skipped"));
}

TEST_P(JmdictImportTest, HasTheFixedRows)
{
    EXPECT_EQ(Rows("SELECT id, pref FROM pref ORDER BY id"), (Texts{"1|1", "2|0"}));
    EXPECT_EQ(Rows("SELECT id, quitstate FROM quitstate ORDER BY id"), (Texts{"1|0", "2|0", "3|0", "4|0", "5|0"}));
}

INSTANTIATE_TEST_SUITE_P(Forms, JmdictImportTest, testing::Values(JmdictForm{"Plain", false}, JmdictForm{"Gzip", true}),
                         [](const testing::TestParamInfo<JmdictForm>& info) { return info.param.name; });

} // namespace
} // namespace importtest
