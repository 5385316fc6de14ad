// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency rank (word_rank): each signal on words whose figures can be
// counted by hand, the order with its tiers and ties, the readers of
// KANJIDIC2, of MeCab's lists, of WordNet's counts and of SKK's small
// dictionary, and the import that writes a rank for
// every word without touching the priority marks.
#include "tests/import/ImportTestSupport.h"
#include "tools/import/DictionaryWord.h"
#include "tools/import/Ipadic.h"
#include "tools/import/Kanjidic.h"
#include "tools/import/Skk.h"
#include "tools/import/WordRank.h"
#include "tools/import/Wordnet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace importtest {
namespace {

using dictimport::FormKind;
using dictimport::RankSignals;
using dictimport::RankWord;

// Builds one word for ranking with only the fields a test cares about. A priorityRank of 0 means
// the word carries no mark and ranks behind marked words, it is not the best band; an empty
// firstGloss leaves the word without an English meaning to look up. The strings are taken by value
// and moved, so callers can pass literals or lists.
RankWord Word(long long id, Texts forms, Texts readings, int priorityRank = 0, std::string firstGloss = {})
{
    RankWord word;
    word.id = id;
    word.writtenForms = std::move(forms);
    word.readings = std::move(readings);
    word.priorityRank = priorityRank;
    word.firstGloss = std::move(firstGloss);
    return word;
}

// The result runs parallel to the input, one count per position and not per id. The count is of
// other words, not of occurrences, so a word that repeats 学 within a form and has a further form
// still adds one. Words 1 and 8 share the form 学: neither counts the other, and both end at 3.
TEST(Containment, CountsTheOtherWordsThatHoldAFormOnceEach)
{
    const std::vector<RankWord> words = {
        Word(1, {"学"}, {"がく"}),
        Word(2, {"学校"}, {"がっこう"}),
        Word(3, {"小学校"}, {"しょうがっこう"}),
        // 学 twice in one form and once more in the next: one word.
        Word(4, {"学校学", "學校"}, {"がっこうがく"}),
        // Kana-only words are counted by their readings.
        Word(5, {}, {"テレビ"}),
        Word(6, {"テレビ局"}, {"テレビきょく"}),
        Word(7, {}, {"テレビきょく"}),
        // A second word of the same written form counts as the first.
        Word(8, {"学"}, {"まなぶ"}),
    };
    // 学: in 学校, 小学校, 学校学 (words 2, 3, 4); 学校: in 小学校 and
    // 学校学; テレビ: in テレビ局 and the kana word テレビきょく; nothing
    // holds 小学校 or テレビ局; a form does not hold itself.
    EXPECT_EQ(dictimport::ContainmentCounts(words), (std::vector<int>{3, 2, 0, 0, 2, 0, 0, 3}));
}

// One headword with the kind it must be given.
struct KindCase {
    const char* form;
    FormKind kind;
};

class KindOfForm : public testing::TestWithParam<KindCase> {};

// Runs once per KindCase. The cases fix the borders between kinds: one digit is enough to make a
// form with a counter such as 10月 or １０００円 digitsOrSymbols, 三つ is still a numeral in spite of its
// kana, but 一人 is a word although it begins with a numeral. Full-width letters (ＤＮＳ) and a number
// spelled in katakana (ゼロ) are words too.
TEST_P(KindOfForm, TellsNumeralsAndSymbolsFromWords)
{
    EXPECT_EQ(dictimport::KindOfForm(GetParam().form), GetParam().kind);
}

// The headwords of the full EDICT that topped the noun deck before the rank.
INSTANTIATE_TEST_SUITE_P(
    Forms, KindOfForm,
    testing::Values(KindCase{"〇", FormKind::digitsOrSymbols}, KindCase{"０", FormKind::digitsOrSymbols},
                    KindCase{"１０００円", FormKind::digitsOrSymbols}, KindCase{"10月", FormKind::digitsOrSymbols},
                    KindCase{"ヽ", FormKind::digitsOrSymbols}, KindCase{"〃", FormKind::digitsOrSymbols},
                    KindCase{"＝", FormKind::digitsOrSymbols}, KindCase{"一", FormKind::kanjiNumeral},
                    KindCase{"百万", FormKind::kanjiNumeral}, KindCase{"三つ", FormKind::kanjiNumeral},
                    KindCase{"一人", FormKind::word}, KindCase{"学校", FormKind::word},
                    KindCase{"テレビ", FormKind::word}, KindCase{"ＤＮＳ", FormKind::word},
                    KindCase{"ゼロ", FormKind::word}, KindCase{"郵便", FormKind::word}),
    [](const testing::TestParamInfo<KindCase>& info) { return "case" + std::to_string(info.index); });

// The levels turn into eases of 1.0 for level 4, 0.8 for 3, 0.5 for 2 and 0.3 for 1. So 連盟 has the
// mean (0.5 + 0.3) / 2 = 0.4 and the least 0.3. RankOrder weighs both figures, which is why they
// are kept apart.
TEST(KanjiEase, IsTheMeanAndTheLeastOfTheKanjisLevels)
{
    const dictimport::KanjiLevels levels = {{U'学', 4}, {U'校', 4}, {U'茶', 3}, {U'連', 2}, {U'盟', 1}};
    const auto ease = [&levels](const char* form) { return dictimport::KanjiEaseOf(form, levels); };
    ASSERT_TRUE(ease("学校"));
    EXPECT_DOUBLE_EQ(ease("学校")->mean, 1.0);
    EXPECT_DOUBLE_EQ(ease("学校")->least, 1.0);
    EXPECT_DOUBLE_EQ(ease("連盟")->mean, 0.4);
    EXPECT_DOUBLE_EQ(ease("連盟")->least, 0.3);
    // Kana beside the kanji count for nothing; a kanji without a level as 0.
    EXPECT_DOUBLE_EQ(ease("お茶")->mean, 0.8);
    // Neither 椅 nor 子 is in this table, so both count as 0. A kanji of unknown level is thus
    // treated as harder than one of level 1.
    EXPECT_DOUBLE_EQ(ease("椅子")->least, 0.0);
    // A form without kanji gives no value at all, which a caller can tell from an ease of 0 for
    // kanji that have no level.
    EXPECT_FALSE(ease("テレビ"));
}

// A first gloss and the single lower-case English word it must be reduced to.
struct GlossCase {
    const char* gloss;
    const char* word;  // nullptr: no word of its own
};

class GlossWord : public testing::TestWithParam<GlossCase> {};

// The word found here is the key that is looked up in the English counts, so a gloss that does not
// come down to one plain word must give nothing rather than a part of itself: "older sister" must
// not count as "sister". Notes in brackets go even when nested, and only one leading "to" or
// article is taken off, so "to to" leaves "to". A hyphen or a letter outside ASCII rules the gloss
// out.
TEST_P(GlossWord, IsTheOneEnglishWordLeftWithoutNotesAndArticles)
{
    const std::optional<std::string> word = dictimport::GlossWord(GetParam().gloss);
    // The message after the second check reads *word only when that check fails, and it fails only
    // when word holds a value, so an empty optional is not dereferenced.
    if (GetParam().word)
        EXPECT_EQ(word, std::optional<std::string>(GetParam().word));
    else
        EXPECT_EQ(word, std::nullopt) << *word;
}

// First glosses as the full EDICT has them.
INSTANTIATE_TEST_SUITE_P(
    Glosses, GlossWord,
    testing::Values(GlossCase{"(medical) doctor", "doctor"}, GlossCase{"(polite (teineigo) language) tea (usu. green)", "tea"},
                    GlossCase{"to eat", "eat"}, GlossCase{"the Sun", "sun"}, GlossCase{"an umbrella", "umbrella"},
                    GlossCase{"Sunday", "sunday"}, GlossCase{"  milk  ", "milk"},
                    GlossCase{"older sister", nullptr}, GlossCase{"to to", "to"}, GlossCase{"T-shirt", nullptr},
                    GlossCase{"café", nullptr}, GlossCase{"(abbr)", nullptr}, GlossCase{"", nullptr}),
    [](const testing::TestParamInfo<GlossCase>& info) { return "case" + std::to_string(info.index); });

// In each line the lemma stands before the percent sign and the count is the last field; the
// number before it is the sense's and must not be added. For doctor that gives 77 + 3 + 2 = 82
// over three lines.
TEST(Wordnet, AddsUpTheCountsOfEachWordsSensesAndSkipsOtherLines)
{
    ScratchFolder folder;
    WriteBytes(folder / "cntlist.rev", "doctor%1:18:00:: 1 77\n"
                                       "doctor%1:18:02:: 2 3\n"
                                       "doctor%2:30:00:: 1 2\n"
                                       "ice_cream%1:13:00:: 1 5\n"
                                       "not a count line\n"
                                       "tea%1:13:00:: 1 x\n"
                                       "tea%1:13:01:: 1 6\n");
    // The reader takes the folder and finds cntlist.rev in it by itself.
    const dictimport::EnglishCounts counts = dictimport::ReadWordnetCounts(folder / "");
    EXPECT_EQ(counts.Count("doctor"), 82) << "noun and verb senses together";
    EXPECT_EQ(counts.Count("tea"), 6);
    EXPECT_EQ(counts.Count("ice_cream"), 5);
    // A word that is not in the list has the count 0, not an error, so callers need no check
    // before asking.
    EXPECT_EQ(counts.Count("milk"), 0);
    // The entries are doctor, ice_cream and tea. Neither the line without a count nor the one
    // whose count is "x" leaves an entry of its own.
    EXPECT_EQ(counts.Size(), 3u);
}

// Three ways to have no counts end in the same ImportError: no folder, a folder without the list,
// and a list without one usable line. An empty result would otherwise pass for a signal that was
// read, and the importer relies on the error to report the file as left out.
TEST(Wordnet, AFolderWithoutCountsIsAnError)
{
    ScratchFolder folder;
    EXPECT_THROW(dictimport::ReadWordnetCounts(folder / "missing"), dictimport::ImportError);
    EXPECT_THROW(dictimport::ReadWordnetCounts(folder / ""), dictimport::ImportError);
    WriteBytes(folder / "cntlist.rev", "index.noun is not this file\n");
    EXPECT_THROW(dictimport::ReadWordnetCounts(folder / ""), dictimport::ImportError);
}

// A scratch copy of the lists in EUC-JP, as the package ships them: a noun,
// a suffix of the same kanji, a katakana word, a proper name, and a line
// that is not EUC-JP.
class IpadicTest : public testing::Test {
protected:
    // The folder has to exist before the lists are written into it. A failed ASSERT here ends
    // SetUp at once, and googletest then does not run the test body.
    void SetUp() override
    {
        ASSERT_EQ(mkdir(Folder().c_str(), 0755), 0);
        // The two stray bytes are added after the conversion, because they are valid in neither
        // UTF-8 nor EUC-JP and could not pass through ToEucJp. The reader must drop that line and
        // keep the two before it.
        WriteBytes(Folder() + "/Noun.csv", ToEucJp("学校,1285,1285,1624,名詞,一般,*,*,*,*,学校,ガッコウ,ガッコー\n"
                                                   "テレビ,1285,1285,3000,名詞,一般,*,*,*,*,テレビ,テレビ,テレビ\n") +
                                               "\xff\xfe,1285,1285,1,x,x,*,*,*,*,x,x,x\n");
        WriteBytes(Folder() + "/Suffix.csv", ToEucJp("校,1358,1358,9000,名詞,接尾,一般,*,*,*,校,コウ,コー\n"));
        WriteBytes(Folder() + "/Noun.place.csv",
                   ToEucJp("学校,1293,1293,9457,名詞,固有名詞,地域,一般,*,*,学校,ガッコウ,ガッコー\n"));
        // A file in the folder that is not a list must not disturb the reading.
        WriteBytes(Folder() + "/README", "not a list");
    }
    std::string Folder() const { return folder / "ipadic"; }

    ScratchFolder folder;
};

// The reading is the ガッコウ column, not the pronunciation ガッコー after it. Readings are folded to
// hiragana both when stored and when asked for, so either script finds the same entry. Form and
// reading must match as a pair: 学校 with がくこう is not found.
TEST_F(IpadicTest, KeepsTheIndependentWordsByFormAndReadingInHiragana)
{
    const dictimport::IpadicWords words = dictimport::ReadIpadic(Folder());
    EXPECT_TRUE(words.Has("学校", "がっこう"));
    EXPECT_TRUE(words.Has("学校", "ガッコウ"));
    EXPECT_TRUE(words.Has("テレビ", "てれび"));
    EXPECT_FALSE(words.Has("校", "こう")) << "a suffix stands on no word of its own";
    EXPECT_FALSE(words.Has("学校", "がくこう"));
    // Only 学校 and テレビ remain: the suffix and the broken line add nothing, and the place name, with
    // the same form and reading as the noun, adds no second entry.
    EXPECT_EQ(words.Size(), 2u);

    EXPECT_TRUE(dictimport::InIpadic(Word(1, {"学校"}, {"がっこう"}), words));
    // A word without written forms is looked up with its reading as the form as well, here テレビ
    // read てれび.
    EXPECT_TRUE(dictimport::InIpadic(Word(2, {}, {"テレビ"}), words));
    EXPECT_FALSE(dictimport::InIpadic(Word(3, {"校"}, {"こう"}), words));
}

// A folder that exists but holds no lists is as much an error as a missing one, so an empty set of
// words is not taken for a signal.
TEST_F(IpadicTest, AFolderWithoutListsIsAnError)
{
    EXPECT_THROW(dictimport::ReadIpadic(folder / "missing"), dictimport::ImportError);
    ASSERT_EQ(mkdir((folder / "empty").c_str(), 0755), 0);
    EXPECT_THROW(dictimport::ReadIpadic(folder / "empty"), dictimport::ImportError);
}

// One dictionary line with the entry it must give. An okuri of 0 means that the reading ends in no
// okurigana letter.
struct SkkLineCase {
    const char* line;
    const char* reading;  // nullptr: no entry
    char okuri;
    Texts candidates;
};

class SkkLine : public testing::TestWithParam<SkkLineCase> {};

// Runs once per line. The trailing letter of かk is split off into okuri, and annotations after a
// semicolon and a carriage return are cut. The words inside a [く/書/] block are kept but its label
// く is not, so 書 comes out twice: the parser does not remove duplicates. Lisp expressions are no
// candidates. Prefixes, suffixes, number patterns, readings in Latin letters and lines without a
// candidate give no entry.
TEST_P(SkkLine, IsAReadingWithItsCandidates)
{
    const std::optional<dictimport::SkkEntry> entry = dictimport::ParseSkkLine(GetParam().line);
    // A refused line has no entry to compare, so the test must leave before the checks below read
    // one.
    if (!GetParam().reading) {
        EXPECT_FALSE(entry) << entry->reading;
        return;
    }
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->reading, GetParam().reading);
    EXPECT_EQ(entry->okuri, GetParam().okuri);
    EXPECT_EQ(entry->candidates, GetParam().candidates);
}

// Lines as SKK-JISYO.S and .L write them.
INSTANTIATE_TEST_SUITE_P(
    Lines, SkkLine,
    testing::Values(SkkLineCase{"かさ /笠/傘/", "かさ", 0, {"笠", "傘"}},
                    SkkLineCase{"かさ /笠/傘;umbrella/\r", "かさ", 0, {"笠", "傘"}},
                    SkkLineCase{"かk /書/掛/[く/書/]/", "か", 'k', {"書", "掛", "書"}},
                    SkkLineCase{"きょう /今日/(concat \"\\057\")/", "きょう", 0, {"今日"}},
                    SkkLineCase{"てれび /テレビ/", "てれび", 0, {"テレビ"}},
                    SkkLineCase{";; okuri-nasi entries.", nullptr, 0, {}},
                    SkkLineCase{"お> /御/", nullptr, 0, {}}, SkkLineCase{">かい /会/", nullptr, 0, {}},
                    SkkLineCase{"#ねん /#1年/", nullptr, 0, {}}, SkkLineCase{"cm /㎝/", nullptr, 0, {}},
                    SkkLineCase{"かさ //", nullptr, 0, {}}, SkkLineCase{"かさ", nullptr, 0, {}},
                    SkkLineCase{"", nullptr, 0, {}}),
    [](const testing::TestParamInfo<SkkLineCase>& info) { return "case" + std::to_string(info.index); });

// The key links a dictionary form such as 書く to SKK's entry かk /書/. The hiragana at the end of the
// form must also end the reading; they are cut from both, and the letter of the first one is put
// after what is left of the reading. For 食べる read たべる, べる goes, leaving 食 and た, and べ gives b:
// たb.
TEST(SkkOkuriKey, IsTheKanjiStemWithTheReadingUpToTheOkurigana)
{
    struct Case {
        const char* form;
        const char* reading;
        const char* stem;  // nullptr: no key
        const char* keyReading;
    };
    // Only the last run of hiragana is cut, so 取り消す keeps its inner り. A katakana reading is
    // folded first. There is no key when the form has no okurigana or no kanji, when the reading
    // ends otherwise (書く read かき), or when nothing of the reading would be left for the stem (書く
    // read く).
    const Case cases[] = {
        {"書く", "かく", "書", "かk"},       {"食べる", "たべる", "食", "たb"},
        {"後ろ", "うしろ", "後", "うしr"},   {"取り消す", "とりけす", "取り消", "とりけs"},
        {"会う", "アウ", "会", "あu"},       {"言った", "いった", "言", "いt"},
        {"学校", "がっこう", nullptr, ""},   {"かく", "かく", nullptr, ""},
        {"書く", "かき", nullptr, ""},     {"書く", "く", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::optional<dictimport::SkkKey> key = dictimport::SkkOkuriKey(c.form, c.reading);
        if (!c.stem) {
            EXPECT_FALSE(key);
            continue;
        }
        ASSERT_TRUE(key);
        EXPECT_EQ(key->writtenForm, c.stem);
        EXPECT_EQ(key->reading, c.keyReading);
    }
    // ぢ goes by the letter d and ん by n. A character that is not hiragana gives 0, which stands
    // for no letter.
    EXPECT_EQ(dictimport::SkkOkuriLetter(U'ん'), 'n');
    EXPECT_EQ(dictimport::SkkOkuriLetter(U'ぢ'), 'd');
    EXPECT_EQ(dictimport::SkkOkuriLetter(U'カ'), 0) << "okurigana are hiragana";
}

// A small SKK-JISYO.S in EUC-JP, as the package ships it: its header, the
// okuri-ari part, the okuri-nasi part, and a line that is not EUC-JP.
std::string SkkSmallText()
{
    // The invalid bytes are joined on between two converted parts, since ToEucJp could not take
    // them. An entry follows them on purpose: it shows that the reader goes on after a broken line
    // instead of stopping there.
    return ToEucJp(";; -*- mode: fundamental; coding: euc-jp -*-\n"
                   ";; okuri-ari entries.\n"
                   "かk /書/掛/\n"
                   ";; okuri-nasi entries.\n"
                   "いす /椅子/\n"
                   "かさ /笠/傘;umbrella/\n"
                   "てれび /テレビ/\n") +
           "\xff\xfe /x/\n" + ToEucJp("ぎゅうにゅう /牛乳/\n");
}

// Each candidate becomes one pair of form and reading, so a line can add several. The okurigana
// letter stays part of the reading, which keeps a verb's stem apart from a noun of the same kanji.
TEST(Skk, ReadsTheSmallDictionarysWordsByFormAndReading)
{
    ScratchFolder folder;
    WriteBytes(folder / "SKK-JISYO.S", SkkSmallText());
    // The large dictionary lies beside the small one to show that it is not read. Were it read,
    // nearly every word would be found and the signal would no longer pick out common ones.
    WriteBytes(folder / "SKK-JISYO.L", ToEucJp("れんめい /連盟/\n"));
    const dictimport::SkkWords words = dictimport::ReadSkk(folder / "");
    EXPECT_TRUE(words.Has("椅子", "いす"));
    EXPECT_TRUE(words.Has("傘", "かさ"));
    EXPECT_TRUE(words.Has("傘", "カサ"));
    EXPECT_TRUE(words.Has("牛乳", "ぎゅうにゅう")) << "the line after one that is not EUC-JP";
    EXPECT_TRUE(words.Has("書", "かk"));
    EXPECT_FALSE(words.Has("書", "か")) << "書 of 書く is no word read か";
    EXPECT_FALSE(words.Has("連盟", "れんめい")) << "the large dictionary is not read";
    // The pairs are 書 and 掛 under かk, 椅子, 笠 and 傘 under かさ, テレビ and 牛乳.
    EXPECT_EQ(words.Size(), 7u);

    // One written form that matches is enough: 倚子 is not in the dictionary, 椅子 is.
    EXPECT_TRUE(dictimport::InSkk(Word(1, {"椅子", "倚子"}, {"いす"}), words));
    // 書く itself is not listed. It is found through its okurigana key, 書 with かk.
    EXPECT_TRUE(dictimport::InSkk(Word(2, {"書く"}, {"かく"}), words));
    EXPECT_TRUE(dictimport::InSkk(Word(3, {}, {"テレビ"}), words));
    EXPECT_FALSE(dictimport::InSkk(Word(4, {"傘"}, {"さん"}), words)) << "another reading";
    EXPECT_FALSE(dictimport::InSkk(Word(5, {"書"}, {"か"}), words));
}

// The large dictionary does not stand in for a missing small one, and a small one without a single
// entry is refused like a missing file.
TEST(Skk, AFolderWithoutTheSmallDictionaryIsAnError)
{
    ScratchFolder folder;
    EXPECT_THROW(dictimport::ReadSkk(folder / "missing"), dictimport::ImportError);
    WriteBytes(folder / "SKK-JISYO.L", ToEucJp("かさ /傘/\n"));
    EXPECT_THROW(dictimport::ReadSkk(folder / ""), dictimport::ImportError) << "only the large one";
    WriteBytes(folder / "SKK-JISYO.S", ";; comments only\nnot a line of entries\n");
    EXPECT_THROW(dictimport::ReadSkk(folder / ""), dictimport::ImportError);
}

// Three characters with different gaps: 学 has every figure, 椅 only a grade, and 𠮟 no frequency.
// The header, code point and meaning elements are there to be passed over.
const char* const kanjidicXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<kanjidic2>\n"
                                "<header><file_version>4</file_version></header>\n"
                                "<character><literal>学</literal>\n"
                                "<codepoint><cp_value cp_type=\"ucs\">5b66</cp_value></codepoint>\n"
                                "<misc><grade>1</grade><stroke_count>8</stroke_count><freq>63</freq>"
                                "<jlpt>4</jlpt></misc>\n"
                                "<reading_meaning><rmgroup><meaning>study</meaning></rmgroup></reading_meaning>\n"
                                "</character>\n"
                                "<character><literal>椅</literal><misc><grade>8</grade></misc></character>\n"
                                "<character><literal>𠮟</literal><misc><grade>8</grade><jlpt>1</jlpt></misc>"
                                "</character>\n"
                                "</kanjidic2>\n";

// The same text is read plain and gzipped, and both must give the same entries in file order.
TEST(Kanjidic, ReadsGradeFrequencyAndLevelPlainOrCompressed)
{
    ScratchFolder folder;
    WriteBytes(folder / "kanjidic2.xml", kanjidicXml);
    WriteBytes(folder / "kanjidic2.xml.gz", Gzip(kanjidicXml));
    for (const char* name : {"kanjidic2.xml", "kanjidic2.xml.gz"}) {
        SCOPED_TRACE(name);
        const std::vector<dictimport::KanjiEntry> kanji = dictimport::ReadKanjidic(folder / name);
        // The checks below index into the list, so a wrong length has to end the test here.
        ASSERT_EQ(kanji.size(), 3u);
        EXPECT_EQ(kanji[0].literal, U'学');
        EXPECT_EQ(kanji[0].grade, 1);
        EXPECT_EQ(kanji[0].frequency, 63);
        EXPECT_EQ(kanji[0].jlpt, 4);
        EXPECT_EQ(kanji[1].literal, U'椅');
        // A figure the file does not give is 0, so 0 means unknown and not the best frequency or
        // the hardest level.
        EXPECT_EQ(kanji[1].frequency, 0);
        EXPECT_EQ(kanji[1].jlpt, 0);
        // Beyond the Basic Multilingual Plane: four bytes of UTF-8.
        EXPECT_EQ(kanji[2].literal, U'𠮟');
        EXPECT_EQ(kanji[2].jlpt, 1);
    }
}

TEST(Kanjidic, AMissingOrMalformedFileIsAnError)
{
    ScratchFolder folder;
    EXPECT_THROW(dictimport::ReadKanjidic(folder / "missing.xml"), dictimport::ImportError);
    // The cut falls inside the first character element. The reader must fail on it rather than
    // return the kanji read up to there.
    WriteBytes(folder / "cut.xml", std::string(kanjidicXml).substr(0, 200));
    EXPECT_THROW(dictimport::ReadKanjidic(folder / "cut.xml"), dictimport::ImportError);
}

// Gives the ids from the best rank to the worst. With the default argument no signal is set, so
// containment, the tiers and the ids decide alone.
std::vector<long long> Order(const std::vector<RankWord>& words, const RankSignals& signals = {})
{
    return dictimport::RankOrder(words, signals);
}

// A symbol goes to the end of its own tier and not of the whole list: the marked １０００円 still comes
// before the unmarked 学校, although two words hold 学校 and none holds １０００円.
TEST(RankOrder, MarkedWordsFirstThenSymbolsOfTheirTierThenTheRest)
{
    // No signal file: containment alone orders within a tier.
    const std::vector<RankWord> words = {
        Word(1, {"１０００円"}, {"せんえん"}, 50), Word(2, {"学校"}, {"がっこう"}),
        Word(3, {"学"}, {"がく"}, 50),          Word(4, {"小学校"}, {"しょうがっこう"}, 50),
        Word(5, {"〃"}, {"おなじく"}),          Word(6, {"学校給食"}, {"がっこうきゅうしょく"}),
    };
    // Marked: 学 (held by three), 小学校 (by none), then １０００円; unmarked:
    // 学校 (by two), 学校給食, then 〃.
    EXPECT_EQ(Order(words), (std::vector<long long>{3, 4, 1, 2, 6, 5}));
}

TEST(RankOrder, WordsNoSignalTellsApartGoByIdAndEveryWordGetsOneRank)
{
    // The words are given out of id order, so the expected result shows that ties go by id and not
    // by place in the input.
    const std::vector<RankWord> words = {Word(30, {"犬"}, {"いぬ"}), Word(10, {"猫"}, {"ねこ"}),
                                         Word(20, {}, {"ねずみ"})};
    EXPECT_EQ(Order(words), (std::vector<long long>{10, 20, 30}));
    EXPECT_TRUE(Order({}).empty());
}

// Each signal is set in a RankSignals of its own, so it alone has to overturn the order that the
// ids give.
TEST(RankOrder, EachSignalMovesAWordUp)
{
    const std::vector<RankWord> words = {Word(1, {"連盟"}, {"れんめい"}, 50), Word(2, {"学校"}, {"がっこう"}, 50)};
    ASSERT_EQ(Order(words), (std::vector<long long>{1, 2})) << "without signals the id decides";

    RankSignals kanji;
    kanji.kanjiLevels = dictimport::KanjiLevels{{U'学', 4}, {U'校', 4}, {U'連', 2}, {U'盟', 1}};
    EXPECT_EQ(Order(words, kanji), (std::vector<long long>{2, 1}));

    RankSignals ipadic;
    // The signals are optional, and one that is not set is skipped. It has to be created with
    // emplace before anything can be added to it.
    ipadic.ipadicWords.emplace();
    ipadic.ipadicWords->Add("学校", "ガッコウ");
    EXPECT_EQ(Order(words, ipadic), (std::vector<long long>{2, 1}));

    // JMdict's bands: a better band first, whatever else.
    const std::vector<RankWord> banded = {Word(1, {"学校"}, {"がっこう"}, 30), Word(2, {"連盟"}, {"れんめい"}, 2)};
    // A lower band number is better, so 2 goes before 30 against the order of the ids and although
    // 学校 has no lower score. Only 0 stands outside this scale, as no mark at all.
    EXPECT_EQ(Order(banded), (std::vector<long long>{2, 1}));
}

TEST(RankOrder, OnlyTheMarkedWordHoldingAnEnglishMeaningRisesByItsCount)
{
    // No other signal: every score is 0 but for the containment of 医.
    const std::vector<RankWord> words = {
        Word(1, {"連盟"}, {"れんめい"}, 50, "league"),
        Word(2, {"医師"}, {"いし"}, 50, "doctor"),
        Word(3, {"医者"}, {"いしゃ"}, 50, "(medical) doctor"),
        Word(4, {"医"}, {"い"}, 50, "medicine"),
        Word(5, {"ドクター"}, {"ドクター"}, 0, "doctor"),
        Word(6, {"姉"}, {"あね"}, 50, "older sister"),
    };
    // The boost is a quarter of ln(1 + count). The large count of "sister" is there to show up at
    // once if 姉, glossed "older sister", were matched by its last word.
    RankSignals english;
    english.englishCounts.emplace();
    english.englishCounts->Add("doctor", 77);
    english.englishCounts->Add("sister", 1000);
    english.englishCounts->Add("league", 1);
    // 医 is in 医師 and 医者 (ln 3 ≈ 1.10); of the two doctors the lower id
    // holds the meaning (ln 78 / 4 ≈ 1.09); league adds ln 2 / 4 ≈ 0.17;
    // the unmarked ドクター and the two-word gloss of 姉 add nothing.
    ASSERT_EQ(Order(words), (std::vector<long long>{4, 1, 2, 3, 6, 5}));
    EXPECT_EQ(Order(words, english), (std::vector<long long>{4, 2, 1, 3, 6, 5}));

    // The scores are passed by position. ドクター has the highest one, 3.0, yet must not take
    // "doctor", because only marked words compete for a meaning.
    const std::vector<double> boosts =
        dictimport::GlossBoosts(words, {0.0, 0.0, 0.5, 0.0, 3.0, 0.0}, *english.englishCounts);
    // Now 医者 scores higher than 医師 and holds "doctor" alone.
    ASSERT_EQ(boosts.size(), 6u);
    EXPECT_NEAR(boosts[0], 0.25 * std::log(2.0), 1e-12);
    EXPECT_NEAR(boosts[2], 0.25 * std::log(78.0), 1e-12);
    for (const std::size_t none : {1, 3, 4, 5})
        EXPECT_EQ(boosts[none], 0.0) << none;
}

// 椅 is left out of the levels, so it counts as 0 and pulls 椅子 to the end although it is an
// everyday word. A place in SKK's small dictionary makes up for that.
TEST(RankOrder, SkksSmallDictionaryTakesTheWeightOffTheHardestKanji)
{
    const std::vector<RankWord> words = {Word(1, {"連盟"}, {"れんめい"}, 50), Word(2, {"椅子"}, {"いす"}, 50),
                                         Word(3, {"盟"}, {"めい"}, 50)};
    RankSignals signals;
    signals.kanjiLevels = dictimport::KanjiLevels{{U'子', 4}, {U'連', 2}, {U'盟', 1}};
    // 盟: 2 × 0.3 + 4 × 0.3 = 1.8, and ln 2 for 連盟 holding it; 連盟:
    // 2 × 0.4 + 4 × 0.3 = 2.0; 椅子: 2 × 0.5 + 4 × 0 = 1.0.
    ASSERT_EQ(Order(words, signals), (std::vector<long long>{3, 1, 2}));
    // The totals become 3.0 for 椅子, 1.8 + 0.69 = 2.49 for 盟 and 2.0 for 連盟. Listing a word
    // therefore does not add a fixed bonus; it only replaces the least ease by the mean.
    signals.skkWords.emplace();
    signals.skkWords->Add("椅子", "いす");
    signals.skkWords->Add("盟", "めい");
    // 椅子: its least easy kanji counts as the mean, 1.0 + 2.0 = 3.0; a
    // single kanji's least is its mean already, and 盟 stays as it was.
    EXPECT_EQ(Order(words, signals), (std::vector<long long>{2, 3, 1}));
}

// Both words have the same band and no word holds either, so the id would put 十 first. Its kind
// alone sends it behind 犬.
TEST(RankOrder, NumeralsGiveWayToWordsOfTheSameStanding)
{
    const std::vector<RankWord> words = {Word(1, {"十"}, {"じゅう"}, 50), Word(2, {"犬"}, {"いぬ"}, 50)};
    EXPECT_EQ(Order(words), (std::vector<long long>{2, 1}));
}

// The import: a rank for every word, 1 to the count, the marks untouched,
// the signals named in the summary and a missing file no failure.
class RankImportTest : public testing::Test {
protected:
    // The first line is EDICT's header and gives no word, which leaves six with the ids 1 to 6 in
    // file order. 連盟 stands before 学校, so a ranking that only followed the ids would fail the
    // tests.
    void SetUp() override
    {
        WriteBytes(source, ToEucJp("　？？？ /EDICT notes/\n"
                                   "〇 [まる] /(n) circle/(P)/\n"
                                   "連盟 [れんめい] /(n) league/federation/(P)/\n"
                                   "学校 [がっこう] /(n) school/(P)/\n"
                                   "小学校 [しょうがっこう] /(n) elementary school/(P)/\n"
                                   "学 [がく] /(n) learning/\n"
                                   "盟 [めい] /(n) alliance/\n"));
        // 盟 has no entry, so 連盟 has the eases 0.5 and 0, a mean of 0.25, and falls behind 小学校,
        // whose kanji are all of level 4.
        WriteBytes(kanjidic, Gzip("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kanjidic2>"
                                  "<character><literal>学</literal><misc><jlpt>4</jlpt></misc></character>"
                                  "<character><literal>校</literal><misc><jlpt>4</jlpt></misc></character>"
                                  "<character><literal>小</literal><misc><jlpt>4</jlpt></misc></character>"
                                  "<character><literal>連</literal><misc><jlpt>2</jlpt></misc></character>"
                                  "</kanjidic2>\n"));
    }

    // The options come first, then the source and the output file. Tests that write to the same
    // output path again pass --force among the options.
    CommandResult Import(const std::vector<std::string>& options, const std::string& out)
    {
        std::vector<std::string> arguments = options;
        arguments.push_back(source);
        arguments.push_back(out);
        return RunImport(arguments);
    }

    // Headwords in rank order.
    Texts Ranked(const std::string& database)
    {
        // The inner query takes a single headword per word. That suffices here because each word
        // of these files has exactly one written form; a kana-only word would come back as NULL.
        return Rows(database, "SELECT (SELECT kanji FROM kanji WHERE main_id = r.main_id) FROM word_rank r ORDER BY "
                              "r.rank");
    }

    // The folder must stay declared before the two paths, since members are initialised in the
    // order of their declaration and both paths are built from it.
    ScratchFolder folder;
    std::string source = folder / "edict";
    std::string kanjidic = folder / "kanjidic2.xml.gz";
};

TEST_F(RankImportTest, EveryWordGetsOneRankAndThePriorityMarksStay)
{
    const CommandResult result = Import({"--kanjidic", kanjidic}, folder / "out.sqlite");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string out = folder / "out.sqlite";
    // Six rows, six different ranks, a least of 1 and a greatest of 6 together prove that the
    // ranks run from 1 to 6 without gap or repeat.
    EXPECT_EQ(Rows(out, "SELECT count(*), count(DISTINCT rank), min(rank), max(rank) FROM word_rank"),
              Texts{"6|6|1|6"});
    EXPECT_EQ(Rows(out, "SELECT count(*) FROM main WHERE id NOT IN (SELECT main_id FROM word_rank)"), Texts{"0"});
    // Marked words first: 学校 (easy kanji, held by 小学校), 小学校, 連盟
    // (a hard kanji), the symbol 〇 last of them; then 学 (held by two) and 盟.
    EXPECT_EQ(Ranked(out), (Texts{"学校", "小学校", "連盟", "〇", "学", "盟"}));
    // 学 and 盟 have no row here: a word without a mark gets a rank but no priority.
    EXPECT_EQ(Rows(out, "SELECT main_id, rank, tags FROM priority ORDER BY main_id"),
              (Texts{"1|50|P", "2|50|P", "3|50|P", "4|50|P"}));
    EXPECT_TRUE(Contains(result.out, "Frequency rank of 6 words in "));
    EXPECT_TRUE(Contains(result.out, "the kanji's JLPT levels (" + kanjidic + ")"));
    EXPECT_FALSE(Contains(result.out, "MeCab"));
}

// The signals only refine the order, so a file that is absent or cannot be parsed must not stop
// the import. It is named in the output with the reason, and the ranks are worked out from what
// remains.
TEST_F(RankImportTest, AMissingOrBrokenSignalFileIsLeftOutAndSaidSo)
{
    WriteBytes(folder / "broken.xml", "<kanjidic2><character>");
    for (const std::string& file : {folder / "missing.xml.gz", folder / "broken.xml"}) {
        SCOPED_TRACE(file);
        const std::string out = folder / "out.sqlite";
        const CommandResult result = Import({"--force", "--kanjidic", file, "--ipadic", folder / "no-ipadic"}, out);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(Contains(result.out, "left out: " + file));
        // The slash binds tighter than the plus signs, so the path is joined first and the text is
        // then put around it.
        EXPECT_TRUE(Contains(result.out, "left out: " + folder / "no-ipadic" + ": not found"));
        EXPECT_FALSE(Contains(result.out, "JLPT"));
        EXPECT_EQ(Rows(out, "SELECT count(DISTINCT rank) FROM word_rank"), Texts{"6"});
    }
}

// The import must carry each word's first gloss through to the ranking for this signal to work at
// all.
TEST_F(RankImportTest, WordnetsCountsLiftTheWordHoldingACommonGloss)
{
    const std::string wordnet = folder / "wordnet";
    ASSERT_EQ(mkdir(wordnet.c_str(), 0755), 0);
    WriteBytes(wordnet + "/cntlist.rev", "league%1:14:00:: 1 100\nschool%1:14:00:: 1 1\n");
    const CommandResult result = Import({"--wordnet", wordnet}, folder / "out.sqlite");
    ASSERT_EQ(result.status, 0) << result.err;
    // 連盟 (ln 101 / 4 ≈ 1.15) passes 学校 (held by one: ln 2 + ln 2 / 4 ≈
    // 0.87); "elementary school" is two words, and 学 has no mark.
    EXPECT_EQ(Ranked(folder / "out.sqlite"), (Texts{"連盟", "学校", "小学校", "〇", "学", "盟"}));
    EXPECT_TRUE(Contains(result.out, "WordNet's English word counts (" + wordnet + ")"));

    const std::string empty = folder / "empty";
    ASSERT_EQ(mkdir(empty.c_str(), 0755), 0);
    // One folder does not exist and the other has no cntlist.rev. Both must give the order without
    // signals: 学校 leads because 小学校 holds it, and 連盟 comes before 小学校 by its id alone.
    for (const std::string& missing : {folder / "no-wordnet", empty}) {
        SCOPED_TRACE(missing);
        const CommandResult without = Import({"--force", "--wordnet", missing}, folder / "out.sqlite");
        ASSERT_EQ(without.status, 0) << without.err;
        EXPECT_TRUE(Contains(without.out, "left out: " + missing)) << without.out;
        // The folders' own names are in lower case, so the path in the "left out" line does not
        // match this text.
        EXPECT_FALSE(Contains(without.out, "WordNet"));
        EXPECT_EQ(Ranked(folder / "out.sqlite"), (Texts{"学校", "連盟", "小学校", "〇", "学", "盟"}));
    }
}

TEST_F(RankImportTest, SkksSmallDictionaryLiftsAWordWithAHardKanjiAndIsLeftOutWithoutKanjidic)
{
    // The case of RankOrder's test above, through the importer.
    const std::string chair = folder / "chair.edict";
    WriteBytes(chair, ToEucJp("　？？？ /EDICT notes/\n"
                              "連盟 [れんめい] /(n) league/(P)/\n"
                              "椅子 [いす] /(n) chair/(P)/\n"));
    const std::string levels = folder / "levels.xml.gz";
    WriteBytes(levels, Gzip("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kanjidic2>"
                            "<character><literal>子</literal><misc><jlpt>4</jlpt></misc></character>"
                            "<character><literal>連</literal><misc><jlpt>2</jlpt></misc></character>"
                            "<character><literal>盟</literal><misc><jlpt>1</jlpt></misc></character>"
                            "</kanjidic2>\n"));
    const std::string skk = folder / "skk";
    ASSERT_EQ(mkdir(skk.c_str(), 0755), 0);
    WriteBytes(skk + "/SKK-JISYO.S", ToEucJp(";; okuri-nasi entries.\nいす /椅子/\n"));
    const std::string out = folder / "chair.sqlite";
    // The run without SKK's dictionary fixes the starting order, 連盟 with 2.0 before 椅子 with 1.0,
    // so that the change after the second run can only come from --skk.
    const CommandResult without = RunImport({"--kanjidic", levels, chair, out});
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(Ranked(out), (Texts{"連盟", "椅子"}));
    const CommandResult result = RunImport({"--force", "--kanjidic", levels, "--skk", skk, chair, out});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Ranked(out), (Texts{"椅子", "連盟"}));
    EXPECT_TRUE(Contains(result.out, "SKK's small dictionary (" + skk + ")")) << result.out;

    const std::string empty = folder / "empty";
    ASSERT_EQ(mkdir(empty.c_str(), 0755), 0);
    for (const std::string& missing : {folder / "no-skk", empty}) {
        SCOPED_TRACE(missing);
        const CommandResult left = Import({"--force", "--kanjidic", kanjidic, "--skk", missing}, folder / "out.sqlite");
        ASSERT_EQ(left.status, 0) << left.err;
        EXPECT_TRUE(Contains(left.out, "left out: " + missing)) << left.out;
        EXPECT_TRUE(Contains(left.out, ": not found")) << left.out;
        EXPECT_FALSE(Contains(left.out, "SKK's"));
    }
    // The small dictionary acts only on the ease of the least easy kanji. Without KANJIDIC2 there
    // is no such figure, so the importer reports the dictionary as left out even though its folder
    // is complete.
    const CommandResult alone = Import({"--force", "--skk", skk}, folder / "out.sqlite");
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_TRUE(Contains(alone.out, "left out: " + skk + ": used with the kanji's JLPT levels only")) << alone.out;
    EXPECT_FALSE(Contains(alone.out, "SKK's"));
}

TEST_F(RankImportTest, KeepingProgressWritesTheRankAnewForTheNewFile)
{
    const std::string old = folder / "old.sqlite";
    ASSERT_EQ(Import({}, old).status, 0);
    // With the ranks negated, rows copied over from the old file would sort in the reverse order
    // and be noticed.
    Execute(old, "UPDATE word_rank SET rank = -rank");
    const CommandResult result = Import({"--kanjidic", kanjidic, "--keep-progress", old}, folder / "new.sqlite");
    ASSERT_EQ(result.status, 0) << result.err;
    // This is also not the order of the old file, which was made without kanji levels and had 連盟
    // before 小学校. The ranks must therefore come from the new run and its signals.
    EXPECT_EQ(Ranked(folder / "new.sqlite"), (Texts{"学校", "小学校", "連盟", "〇", "学", "盟"}));
}

} // namespace
} // namespace importtest
