// SPDX-License-Identifier: GPL-3.0-or-later
// Importing JMdict XML: ids from ent_seq, codes kept as the entity
// references of the file, one row per form, reading, gloss and code.
#include "tests/import/ImportTestSupport.h"

#include <algorithm>

namespace importtest {
namespace {

// Imports a JMdict fixture and compares the resulting tables and messages with lists written out
// here. One group of tests runs on the fixture as it stands, plain and gzipped; two others splice
// one bad entry in before the closing tag and expect it to be skipped while the rest imports. A
// last test imports an EDICT fixture as well and compares the glosses of both. Every test works in
// its own scratch folder, but the expected rows, counts and line numbers all depend on the
// fixture's text.
struct JmdictForm {
    const char* name;
    bool compressed;
};

class JmdictImportTest : public testing::TestWithParam<JmdictForm> {
protected:
    // Each test gets a fresh import. The ASSERT stops a test before its body when the command
    // fails, so the queries do not run on a half-made database.
    void SetUp() override
    {
        const std::string xml = ReadBytes(Fixture("JMdict_e.xml"));
        // Named as plain text: the format is told from the content.
        WriteBytes(source, GetParam().compressed ? Gzip(xml) : xml);
        result = RunImport({source, database});
        ASSERT_EQ(result.status, 0) << result.err;
    }

    // Hides the free function of the same name, hence the qualified call; tests then pass only the
    // SQL.
    std::vector<std::string> Rows(const std::string& sql) const { return importtest::Rows(database, sql); }

    // Must stay above the two paths: members are initialised in order of declaration, and both
    // paths are built from the folder.
    ScratchFolder folder;
    const std::string source = folder / "dictionary.txt";
    const std::string database = folder / "dict.sqlite";
    CommandResult result;
};

TEST_P(JmdictImportTest, IdsAreTheEntryNumbers)
{
    // Ratings and views start at 0. 1000220 has one row although its number occurs twice in the
    // file.
    EXPECT_EQ(Rows("SELECT id, frequency_id, nbview FROM main ORDER BY id"),
              (Texts{"1000000|0|0", "1000220|0|0", "1000420|0|0", "1578850|0|0", "2028870|0|0", "2820690|0|0"}));
    EXPECT_EQ(Rows("SELECT format, ids FROM dictionary_source"), (Texts{"JMdict|entry"}));
}

TEST_P(JmdictImportTest, WrittenFormsAndReadingsAreOneRowEachCommonOnesFirst)
{
    // 1000000 is written in kana only: no kanji row. 行く and いく carry
    // ichi1, so they come before 往く and ゆく, which stand first in the file.
    EXPECT_EQ(Rows("SELECT main_id, kanji FROM kanji ORDER BY main_id, rowid"),
              (Texts{"1000220|明白", "1000420|ＤＮＳ", "1578850|行く", "1578850|往く", "1578850|逝く"}));
    // Sorting by rowid shows the order in which rows were inserted, which is how the order of
    // readings is kept. Every word has a row here, while 2028870 and 2820690 have none in kanji.
    EXPECT_EQ(Rows("SELECT main_id, hirakata FROM hirakata ORDER BY main_id, rowid"),
              (Texts{"1000000|ヽ", "1000220|めいはく", "1000420|ディーエヌエス", "1578850|いく", "1578850|ゆく",
                     "2028870|あら", "2820690|いい"}));
}

// Several notes share one pair of parentheses, joined by "; ". A note is not repeated on each row:
// "Domain Name System" follows "(computing) DNS" without one. The ampersand in "clear & plain" is
// stored as the plain character, unlike those that are part of a code.
TEST_P(JmdictImportTest, GlossesAreTheEnglishOnesWithTheNotesOfTheirSense)
{
    // An entity that the importer's table lacks (&rugby;) reads as the file
    // describes it.
    EXPECT_EQ(Rows("SELECT main_id, english FROM english ORDER BY main_id, rowid"),
              (Texts{"1000000|repetition mark in katakana", "1000220|obvious", "1000220|clear & plain",
                     "1000220|evident", "1000420|(computing) DNS", "1000420|Domain Name System",
                     "1000420|(rugby; Kansai-ben) a made-up sense", "1578850|to go", "1578850|to move (towards)",
                     "1578850|(usually written using kana alone) to die", "1578850|to pass away",
                     "2028870|(female term or language) oh", "2028870|ah", "2820690|good",
                     "2820690|(archaic) sufficient"}));
}

TEST_P(JmdictImportTest, CodesAreTheEntityReferencesEachOnceMappedIntoTheCategoryList)
{
    EXPECT_EQ(Rows("SELECT main_id, category FROM category ORDER BY main_id, rowid"),
              (Texts{"1000000|&n;", "1000220|&adj-na;", "1000220|&n;", "1000220|&adj-no;", "1000420|&n;",
                     "1578850|&v5k-s;", "1578850|&vi;", "2028870|&int;", "2820690|&adj-i;"}));
    // Only codes that were replaced have a row here, with the file's code beside the one stored in
    // category: &unc; became &n;, and &adj-ix; became &adj-i;.
    EXPECT_EQ(Rows("SELECT main_id, original, category FROM category_original ORDER BY main_id"),
              (Texts{"1000000|&unc;|&n;", "2820690|&adj-ix;|&adj-i;"}));
}

TEST_P(JmdictImportTest, PriorityTagsGiveTheRankTheBestBandFirst)
{
    // A lower rank is better. 2820690 has ichi1, which alone gives 49, but its nf07 gives 7 and
    // wins. Words without priority tags have no row, and 1578850 lists ichi1 once although a form
    // and a reading both carry it.
    EXPECT_EQ(Rows("SELECT main_id, rank, tags FROM priority ORDER BY main_id"),
              (Texts{"1578850|49|ichi1", "2028870|49|spec1", "2820690|7|news1 ichi1 nf07"}));
}

TEST_P(JmdictImportTest, ReportsSkippedEntriesWithTheirLine)
{
    // The gzipped run expects the same numbers, so lines are counted in the unpacked text. Adding
    // or removing lines above these entries in the fixture shifts them.
    EXPECT_TRUE(Contains(result.err, source + ":107: entry 2000001 has no reading (reb); skipped"));
    EXPECT_TRUE(Contains(result.err, source + ":117: ent_seq 1000220 appears twice; skipped"));
    EXPECT_TRUE(Contains(result.err, source + ":127: entry 2000002 has no English gloss; skipped"));
    EXPECT_TRUE(Contains(result.out, "6 words, 3 skipped"));
}

TEST_P(JmdictImportTest, HasTheFixedRows)
{
    EXPECT_EQ(Rows("SELECT id, pref FROM pref ORDER BY id"), (Texts{"1|1", "2|0"}));
    EXPECT_EQ(Rows("SELECT id, quitstate FROM quitstate ORDER BY id"), (Texts{"1|0", "2|0", "3|0", "4|0", "5|0"}));
}

// The same word reads the same whichever dictionary it came from: notes,
// order of forms and readings, codes and priority aside from its kind.
struct BadEntSeq {
    const char* name;
    // Text rather than a number, because some cases are not numbers or fit no integer type.
    const char* entSeq;
    const char* why;
};

class JmdictBadEntSeqTest : public testing::TestWithParam<BadEntSeq> { };

// An entry whose ent_seq cannot be a word id (32 bits: store/WordId.h) is
// skipped with its line; the rest of the file imports.
TEST_P(JmdictBadEntSeqTest, SkipsTheEntryWithItsLine)
{
    ScratchFolder folder;
    const std::string xml = ReadBytes(Fixture("JMdict_e.xml"));
    const std::size_t end = xml.find("</JMdict>");
    const int line = 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + static_cast<long>(end), '\n'));
    // Everything but the ent_seq is in order, with a reading and an English gloss, so the number
    // is the one reason to skip the entry.
    WriteBytes(folder / "JMdict_e",
               Replace(xml, "</JMdict>",
                       std::string("<entry>\n<ent_seq>") + GetParam().entSeq +
                           "</ent_seq>\n<r_ele><reb>ご</reb></r_ele>\n<sense><gloss>word</gloss></sense>\n</entry>\n"
                           "</JMdict>"));
    const CommandResult result = RunImport({folder / "JMdict_e", folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Contains(result.err, folder / "JMdict_e" + ":" + std::to_string(line) + ": " + GetParam().why + "; skipped"));
    // The fixture's own 3 skipped entries and this one; the 6 words are still imported.
    EXPECT_TRUE(Contains(result.out, "6 words, 4 skipped"));
    // Looked up by gloss, as the entry has no usable id. No gloss of the fixture is "word", so a
    // single row would mean that the entry got in.
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT count(*) FROM english WHERE english = 'word'"), (Texts{"0"}));
}

// 2147483648 is one above the largest 32-bit id. The 30-digit number does not even fit a long
// long, yet must be reported as out of range and not as malformed. A minus sign makes the text
// "not a number".
INSTANTIATE_TEST_SUITE_P(
    EntSeqs, JmdictBadEntSeqTest,
    testing::Values(BadEntSeq{"Negative", "-5", "ent_seq \"-5\" is not a number"},
                    BadEntSeq{"Letters", "abc", "ent_seq \"abc\" is not a number"},
                    BadEntSeq{"AboveTheWordIds", "2147483648", "ent_seq 2147483648 is out of range (1 to 2147483647)"},
                    BadEntSeq{"AboveLongLong", "123456789012345678901234567890",
                              "ent_seq 123456789012345678901234567890 is out of range (1 to 2147483647)"}),
    [](const testing::TestParamInfo<BadEntSeq>& info) { return info.param.name; });

struct OversizedEntry {
    const char* name;
    std::string body; // the entry's elements after its ent_seq
    // The end of the message, after "entry 3000001 has ".
    const char* why;
};

// Called with 1001 below, one more than the 1,000 allowed.
std::string Repeated(const std::string& element, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += element;
    return all;
}

class JmdictOversizedTest : public testing::TestWithParam<OversizedEntry> { };

// An entry beyond what a word may hold (1,000 forms, readings or glosses,
// 64 KiB a gloss, 64 attributes an element) is refused with its line; the
// rest of the file imports.
TEST_P(JmdictOversizedTest, IsSkippedWithItsLine)
{
    ScratchFolder folder;
    const std::string xml = ReadBytes(Fixture("JMdict_e.xml"));
    const std::size_t end = xml.find("</JMdict>");
    // The line of the <entry> tag, not of the element that goes beyond the limit.
    const int line = 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + static_cast<long>(end), '\n'));
    // The ent_seq is valid and not used in the fixture, so the entry can only be refused for its
    // body.
    WriteBytes(folder / "JMdict_e", Replace(xml, "</JMdict>",
                                            "<entry>\n<ent_seq>3000001</ent_seq>\n" + GetParam().body +
                                                "\n</entry>\n</JMdict>"));
    const CommandResult result = RunImport({folder / "JMdict_e", folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Contains(result.err, folder / "JMdict_e" + ":" + std::to_string(line) + ": entry 3000001 has " +
                                         GetParam().why + "; skipped"))
        << result.err;
    EXPECT_TRUE(Contains(result.out, "6 words, 4 skipped")) << result.out;
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT count(*) FROM main WHERE id = 3000001"), (Texts{"0"}));
}

// Each body breaks a single limit and is otherwise complete. The long gloss has 65 * 1024 = 66560
// bytes against the 65536 allowed.
INSTANTIATE_TEST_SUITE_P(
    Caps, JmdictOversizedTest,
    testing::Values(
        OversizedEntry{"ManyForms", Repeated("<k_ele><keb>語</keb></k_ele>", 1001) +
                                        "<r_ele><reb>ご</reb></r_ele><sense><gloss>word</gloss></sense>",
                       "more than 1000 written forms (keb)"},
        OversizedEntry{"ManyReadings", Repeated("<r_ele><reb>ご</reb></r_ele>", 1001) + "<sense><gloss>word</gloss></sense>",
                       "more than 1000 readings (reb)"},
        OversizedEntry{"ManyGlosses", "<r_ele><reb>ご</reb></r_ele><sense>" + Repeated("<gloss>word</gloss>", 1001) +
                                          "</sense>",
                       "more than 1000 English glosses"},
        OversizedEntry{"LongGloss", "<r_ele><reb>ご</reb></r_ele><sense><gloss>" + std::string(65 * 1024, 'a') +
                                        "</gloss></sense>",
                       "a gloss longer than 64 KiB"},
        OversizedEntry{"ManyAttributes",
                       [] {
                           std::string gloss = "<r_ele><reb>ご</reb></r_ele><sense><gloss";
                           // The attributes are named a0, a1 and so on, because XML forbids
                           // repeating a name within an element; a repeated one would be a syntax
                           // error instead of an excess.
                           for (int i = 0; i < 100000; ++i)
                               gloss += " a" + std::to_string(i) + "=\"x\"";
                           return gloss + ">word</gloss></sense>";
                       }(),
                       "an element with more than 64 attributes (<gloss>)"}),
    [](const testing::TestParamInfo<OversizedEntry>& info) { return info.param.name; });

TEST(TagNotes, ReadTheSameFromEdictAndFromJmdict)
{
    ScratchFolder folder;
    // The EDICT fixture is kept as UTF-8 and is turned into EUC-JP here, so this import also goes
    // through the decoding.
    WriteBytes(folder / "edict", ToEucJp(ReadBytes(Fixture("edict.utf8"))));
    ASSERT_EQ(RunImport({folder / "edict", folder / "edict.sqlite"}).status, 0);
    ASSERT_EQ(RunImport({Fixture("JMdict_e.xml"), folder / "jmdict.sqlite"}).status, 0);
    // The '%' is a placeholder that Replace fills in, not a LIKE wildcard; it must stay the only
    // one, as Replace changes just the first. Of several words with the same reading the lowest id
    // is taken, and its first two glosses are compared.
    const std::string glossesOf = "SELECT english FROM english WHERE main_id = (SELECT main_id FROM hirakata "
                                  "WHERE hirakata = '%' ORDER BY main_id LIMIT 1) ORDER BY rowid LIMIT 2";
    // Each reading has to occur in both fixtures, as two empty lists of rows would compare equal.
    for (const std::string reading : {"いい", "ディーエヌエス", "あら"}) {
        const std::string sql = Replace(glossesOf, "%", reading);
        EXPECT_EQ(Rows(folder / "edict.sqlite", sql), Rows(folder / "jmdict.sqlite", sql)) << reading;
    }
}

// Runs each test of the fixture twice. The names replace the numbers GoogleTest would otherwise
// append, so a failure tells which form of the file it concerns.
INSTANTIATE_TEST_SUITE_P(Forms, JmdictImportTest, testing::Values(JmdictForm{"Plain", false}, JmdictForm{"Gzip", true}),
                         [](const testing::TestParamInfo<JmdictForm>& info) { return info.param.name; });

} // namespace
} // namespace importtest
