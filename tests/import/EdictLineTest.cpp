// SPDX-License-Identifier: GPL-3.0-or-later
// Reading single EDICT lines: what becomes a written form, a reading, a
// gloss and a part-of-speech code, and which lines are refused.
#include "tools/import/Edict.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dictimport {
namespace {

using Texts = std::vector<std::string>;

struct LineCase {
    const char* line;
    Texts writtenForms;
    Texts readings;
    Texts glosses;
    Texts codes;
    long long entryNumber = 0;
};

// Test names and failures show the line, not the bytes of the case.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.line;
}

class EdictLineTest : public testing::TestWithParam<LineCase> { };

TEST_P(EdictLineTest, SplitsIntoTheWordTables)
{
    const LineCase& c = GetParam();
    std::string error;
    const std::optional<EdictLine> line = ParseEdictLine(c.line, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->writtenForms, c.writtenForms);
    EXPECT_EQ(line->readings, c.readings);
    EXPECT_EQ(line->glosses, c.glosses);
    EXPECT_EQ(line->codes, c.codes);
    EXPECT_EQ(line->entryNumber, c.entryNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EdictLineTest,
    testing::Values(LineCase{"日本 [にほん] /(n) Japan/", {"日本"}, {"にほん"}, {"Japan"}, {"&n;"}},
                    // Kana only: the headword is the reading, and there is no written form.
                    LineCase{"ディストピア /(n) dystopia/", {}, {"ディストピア"}, {"dystopia"}, {"&n;"}},
                    // Several codes in one group, sense numbers and the (P) field dropped.
                    LineCase{"行く [いく] /(v5k-s,vi) (1) to go/to move/(2) to die/(P)/",
                             {"行く"},
                             {"いく"},
                             {"to go", "to move", "to die"},
                             {"&v5k-s;", "&vi;"}},
                    // A later sense adds its codes, each once; usage, field and dialect
                    // tags become one note, usage first; notes on the headword (ik) go.
                    LineCase{"ＤＱＮ [ドキュソ] /(ik) (n) (1) (sl) (derog) dumb-ass/(n,adj-no) (2) (comp) (ksb:) (sl) delinquent/",
                             {"ＤＱＮ"},
                             {"ドキュソ"},
                             {"(slang; derogatory) dumb-ass", "(slang; computing; Kansai-ben) delinquent"},
                             {"&n;", "&adj-no;"}},
                    // Parentheses that are not tags belong to the gloss, and so does
                    // everything after them.
                    LineCase{"一寸 [ちょっと] /(adv,int) (uk) (1) (one's) a little (n) bit/",
                             {"一寸"},
                             {"ちょっと"},
                             {"(usually written using kana alone) (one's) a little (n) bit"},
                             {"&adv;", "&int;"}},
                    LineCase{"彼 [かれ] /(pn) he/(n) (comp)/", {"彼"}, {"かれ"}, {"he"}, {"&pn;", "&n;"}},
                    LineCase{
                        "語 [ご] /(n) word/(x) unknown tag/", {"語"}, {"ご"}, {"word", "(x) unknown tag"}, {"&n;"}},
                    // EDICT2: several forms, notes and restrictions in parentheses, and
                    // the entry number of JMdict.
                    LineCase{"明白;明々白々(iK) [めいはく(明白);めいめいはくはく(P)] /(adj-na,n) obvious/EntL1000220X/",
                             {"明白", "明々白々"},
                             {"めいはく", "めいめいはくはく"},
                             {"obvious"},
                             {"&adj-na;", "&n;"},
                             1000220},
                    LineCase{"あ /(int) ah/EntL2000001/", {}, {"あ"}, {"ah"}, {"&int;"}, 2000001}));

TEST(EdictLine, PMarksTheLineOrInEdict2EachFormAsCommon)
{
    std::string error;
    const std::optional<EdictLine> edict = ParseEdictLine("日本 [にほん] /(n) Japan/(P)/", error);
    ASSERT_TRUE(edict) << error;
    EXPECT_TRUE(edict->common);
    const std::optional<EdictLine> plain = ParseEdictLine("日本 [にっぽん] /(n) Japan/", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->common);
    const std::optional<EdictLine> edict2 =
        ParseEdictLine("往く;行く(P);逝く [ゆく;いく(P)] /(v5k-s,vi) to go/EntL1578850X/", error);
    ASSERT_TRUE(edict2) << error;
    EXPECT_EQ(edict2->commonForms, (Texts{"行く"}));
    EXPECT_EQ(edict2->commonReadings, (Texts{"いく"}));
}

struct BadLineCase {
    std::string line;
    const char* error;
};

void PrintTo(const BadLineCase& c, std::ostream* out)
{
    *out << c.line;
}

class EdictBadLineTest : public testing::TestWithParam<BadLineCase> { };

TEST_P(EdictBadLineTest, IsRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(ParseEdictLine(GetParam().line, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EdictBadLineTest,
    testing::Values(BadLineCase{"４° [しど] /", "no gloss"}, BadLineCase{"記号 [きごう] /(n)/(P)/", "no gloss"},
                    BadLineCase{"壊れた行 [こわれたぎょう /(n) broken/",
                                "the reading in [...] is not closed by \"] \""},
                    BadLineCase{"切れた行 [きれたぎょう] /(n) cut sh", "the line does not end with '/' (cut short?)"},
                    BadLineCase{"語 [] /(n) word/", "empty reading"},
                    BadLineCase{"語 [ご] (n) word/", "the glosses do not start with '/'"},
                    BadLineCase{"no-gloss-list", "not an EDICT line (expected \"WORD [READING] /gloss/\")"},
                    BadLineCase{" [ご] /word/", "not an EDICT line (expected \"WORD [READING] /gloss/\")"},
                    BadLineCase{std::string("語 [ご] /wo\0rd/", 17), "a NUL byte at byte 14 of the line"},
                    BadLineCase{std::string("\0語 [ご] /word/", 17), "a NUL byte at byte 1 of the line"},
                    // Word ids are 32-bit (store/WordId.h).
                    BadLineCase{"語 [ご] /(n) word/EntL2147483648X/",
                                "the entry number EntL2147483648X is out of range (1 to 2147483647)"},
                    BadLineCase{"語 [ご] /(n) word/EntL123456789012345678901X/",
                                "the entry number EntL123456789012345678901X is out of range (1 to 2147483647)"}));

TEST(EdictDetection, TellsEdictAndItsEncodingFromTheFirstLine)
{
    const std::string header = "　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English Electronic Dictionary Files/";
    EXPECT_EQ(DetectEdict(header + "\nrest"), EdictEncoding::utf8);
    // "日本 [にほん] /(n) Japan/" in EUC-JP.
    EXPECT_EQ(DetectEdict("\xC6\xFC\xCB\xDC [\xA4\xCB\xA4\xDB\xA4\xF3] /(n) Japan/\n"), EdictEncoding::eucJp);
    EXPECT_EQ(DetectEdict("Japan [nihon] /(n) Japan/\n"), EdictEncoding::eucJp);
    EXPECT_EQ(DetectEdict("Hello, world.\n"), EdictEncoding::notEdict);
    EXPECT_EQ(DetectEdict(std::string("\x89PNG\r\n\x1a\n\0\0", 10)), EdictEncoding::notEdict);
    // Not EUC-JP and not UTF-8 either.
    EXPECT_EQ(DetectEdict("\xFF\xFE [x] /y/\n"), EdictEncoding::notEdict);
}

} // namespace
} // namespace dictimport
