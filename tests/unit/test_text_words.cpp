// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a text: a short text split by MeCab and mapped to words
// whose lines are the EDICT dictionary's own, with the dictionary form, the
// reading MeCab read choosing among words written alike, the counts, the
// words under review, and the words the dictionary has not; what counts as
// a text rather than a query.
#include "morphology/Analyser.h"
#include "search/SearchIndex.h"
#include "store/Schema.h"
#include "store/WordId.h"
#include "tests/support/FixtureWord.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TestName.h"
#include "text/TextWords.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// From /usr/share/edict/edict; a written form of several readings is one
// line, and one word, each.
const std::vector<FixtureWord> edictWords = {
    {1, {L"私"}, {L"わたくし"}, {"I"}, {"&pn;"}},
    {2, {L"私"}, {L"わたし"}, {"I"}, {"&pn;"}},
    {3, {L"毎日"}, {L"まいにち"}, {"every day"}, {"&n-adv;", "&n-t;"}},
    {4, {L"学校"}, {L"がっこう"}, {"school"}, {"&n;"}},
    {5, {L"日本語"}, {L"にっぽんご"}, {"Japanese (language)"}, {"&n;"}},
    {6, {L"日本語"}, {L"にほんご"}, {"Japanese (language)"}, {"&n;"}},
    {7, {L"勉強"}, {L"べんきょう"}, {"study"}, {"&n;", "&vs;"}},
    {8, {L"為る"}, {L"する"}, {"to do"}, {"&vs-i;"}},
    {9, {L"居る"}, {L"いる"}, {"to be (of animate objects)"}, {"&v1;"}},
    {10, {L"昨日"}, {L"さくじつ"}, {"yesterday"}, {"&n-adv;"}},
    {11, {L"昨日"}, {L"きのう"}, {"yesterday"}, {"&n-adv;"}},
    {12, {L"公園"}, {L"こうえん"}, {"(public) park"}, {"&n;"}},
    {13, {L"遊ぶ"}, {L"あそぶ"}, {"to play (games, sports)"}, {"&v5b;"}},
    {14, {L"天気"}, {L"てんき"}, {"weather"}, {"&n;"}},
    {15, {L"良い"}, {L"よい"}, {"good"}, {"&adj-i;"}},
};

// The text repeats 学校 so that one word must be counted twice, and it uses 私, 日本語 and 昨日, each of
// which edictWords holds under two readings, so that the reading has to decide. 田中 and さん have no
// entry there, which fills the list of words not found.
const wchar_t* const shortText =
    L"私は毎日学校で日本語を勉強しています。昨日、田中さんと公園で遊んだ。学校の天気が良かったです。";

// Gives each test an analyser and a scratch database of its own, so a test may delete or insert
// rows without another seeing it.
class TextWordsTest : public ::testing::Test {
protected:
    // The order matters: the fixture file is written before it is opened, and the search index is
    // built last, from the words already in it.
    void SetUp() override
    {
        analyser = morphology::Analyser::Open();
        // A fatal failure here makes GoogleTest skip the test body, yet TearDown still runs, with
        // db null and path empty.
        ASSERT_NE(analyser, nullptr) << "MeCab's dictionary (mecab-ipadic-utf8) is missing";
        path = NewScratchDatabasePath("vokabo-text-");
        WriteFixtureDatabase(path, edictWords);
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        db->EnsureFeatureTables();
        search::BuildSearchIndex(*db);
    }
    void TearDown() override
    {
        // The database object is let go before its file is removed.
        db.reset();
        RemoveScratchDatabase(path);
    }

    wxString path;
    std::unique_ptr<WordDatabase> db;
    std::unique_ptr<morphology::Analyser> analyser;
};

// One expected word. The id is signed, as in edictWords, so a found word's id goes through
// SignedWordId before it is compared.
struct Expected {
    int id;
    const wchar_t* dictionaryForm;
    int count;
};

// Inflected forms must come back to the entry's form: 遊んだ is expected as 遊ぶ (13) and 良かった as 良い
// (15). The order is that of first appearance, so 学校 stands third with count 2 though its second
// use is in the last sentence.
TEST_F(TextWordsTest, ShortTextGivesItsWordsInOrderWithCounts)
{
    const text::TextWords found = text::WordsOfText(*db, *analyser, shortText);
    // The particles (は, で, を...), the auxiliaries (ます, だ, です), the
    // punctuation and the いる of しています are left out.
    const std::vector<Expected> expected = {
        {2, L"私", 1},   {3, L"毎日", 1}, {4, L"学校", 2},   {6, L"日本語", 1}, {7, L"勉強", 1},
        {8, L"する", 1}, {11, L"昨日", 1}, {12, L"公園", 1}, {13, L"遊ぶ", 1},   {14, L"天気", 1},
        {15, L"良い", 1},
    };
    // Fatal, because the loop below indexes found.words up to the expected size and would read
    // past the end of a shorter result.
    ASSERT_EQ(found.words.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SignedWordId(found.words[i].wordId), expected[i].id);
        EXPECT_EQ(found.words[i].dictionaryForm, expected[i].dictionaryForm);
        EXPECT_EQ(found.words[i].count, expected[i].count);
        EXPECT_FALSE(found.words[i].underReview);
    }
    // Index 3 is 日本語. Entries 5 and 6 are written alike and share a gloss, so the reading にほんご is
    // what shows that 6 was taken and not 5 (にっぽんご).
    EXPECT_EQ(found.words[3].reading, L"にほんご");
    EXPECT_EQ(found.words[3].firstGloss, "Japanese (language)");
    // 田中さん is split in two, and each part is listed on its own, in the order of the text.
    EXPECT_EQ(found.notFound, (std::vector<wxString>{L"田中", L"さん"}));
}

TEST_F(TextWordsTest, MarksTheWordsUnderReview)
{
    // A row in memory_state is what puts a word under review; here it is given to 学校, word 4.
    db->Execute("INSERT INTO memory_state (main_id, stability, difficulty, due, last_review) VALUES (4, 1, 5, 0, 0)",
                {});
    const text::TextWords found = text::WordsOfText(*db, *analyser, shortText);
    // Checks both sides: word 4 must carry the mark and the other words must not.
    for (const text::TextWord& word : found.words)
        EXPECT_EQ(word.underReview, SignedWordId(word.wordId) == 4) << word.dictionaryForm;
}

TEST_F(TextWordsTest, DeletedWordsAndEmptyTextsGiveNoWords)
{
    // The test removes the main row alone, after SetUp built the index, and does not build it
    // again. 学校 must then count as not found.
    db->Execute("DELETE FROM main WHERE id = 4", {});
    const text::TextWords found = text::WordsOfText(*db, *analyser, L"学校");
    EXPECT_TRUE(found.words.empty());
    EXPECT_EQ(found.notFound, std::vector<wxString>{L"学校"});
    EXPECT_TRUE(text::WordsOfText(*db, *analyser, "").words.empty());
    // Punctuation, digits and Latin letters are no words of a text either.
    EXPECT_TRUE(text::WordsOfText(*db, *analyser, L"。、！ 123 abc").words.empty());
}

TEST(Analyser, AFolderWithoutADictionaryGivesNoAnalyserAndSaysWhy)
{
    // Handed over by pointer to receive the reason for the failure; the call further down leaves
    // it out.
    wxString why;
    EXPECT_EQ(morphology::Analyser::OpenDictionary("/nonexistent/mecab/dic", &why), nullptr);
    EXPECT_FALSE(why.empty());
    // This needs a MeCab dictionary installed at exactly this path.
    EXPECT_NE(morphology::Analyser::OpenDictionary("/var/lib/mecab/dic/debian"), nullptr);
}

// Splits 本を読んだ。 into five tokens. 読んだ becomes the verb 読ん and the auxiliary だ; the verb's
// dictionary form is 読む, but its reading is that of the form in the text, よん and not よむ.
TEST(Analyser, GivesEachWordsDictionaryFormReadingAndClass)
{
    const std::unique_ptr<morphology::Analyser> analyser = morphology::Analyser::Open();
    ASSERT_NE(analyser, nullptr);
    const std::vector<morphology::Token> tokens = analyser->Split(L"本を読んだ。");
    ASSERT_EQ(tokens.size(), 5u);
    // Each row holds surface, dictionary form, reading and part of speech, in the order the loop
    // compares them.
    const wchar_t* const expected[][4] = {
        {L"本", L"本", L"ほん", L"名詞"}, {L"を", L"を", L"を", L"助詞"}, {L"読ん", L"読む", L"よん", L"動詞"},
        {L"だ", L"だ", L"だ", L"助動詞"}, {L"。", L"。", L"。", L"記号"},
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].surface, expected[i][0]);
        EXPECT_EQ(tokens[i].baseForm, expected[i][1]);
        EXPECT_EQ(tokens[i].reading, expected[i][2]);
        EXPECT_EQ(tokens[i].partOfSpeech, expected[i][3]);
    }
    // The noun 本 is vocabulary, the particle を is not.
    EXPECT_TRUE(morphology::IsVocabulary(tokens[0]));
    EXPECT_FALSE(morphology::IsVocabulary(tokens[1]));
}

// A typed string and whether it should be taken for a text; the name ends up in the test's name
// and in failure messages.
struct ShapeCase {
    const char* name;
    const wchar_t* typed;
    bool isText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextShape : public ::testing::TestWithParam<ShapeCase> {};

// The pairs mark out the border. Latin sentences stay queries in spite of their marks, and はい。 is
// too short for its full stop to count, while a comma inside a longer Japanese sentence is enough.
// Line breaks or sheer length make a text without any marks.
const ShapeCase shapeCases[] = {
    {"a word", L"食べる", false},
    {"a conjugated word", L"食べませんでした", false},
    {"romaji", L"watashi ha gakusei desu.", false},
    {"English", L"to eat something, quickly!", false},
    {"a sentence", L"私は学生です。", true},
    {"a sentence without its full stop", L"私は学生です、先生", true},
    {"short with a mark", L"はい。", false},
    {"lines", L"山田\n田中\n鈴木\n佐藤", true},
    {"long without marks", L"今日は朝から雨が降っていて外に出る気がしないのでずっと家にいます", true},
};

TEST_P(TextShape, TellsATextFromAQuery)
{
    EXPECT_EQ(text::LooksLikeText(GetParam().typed), GetParam().isText);
}

// GoogleTest allows no spaces in the name of a parameterised test, so the case's name goes through
// TestName first.
INSTANTIATE_TEST_SUITE_P(Table, TextShape, ::testing::ValuesIn(shapeCases),
                         [](const auto& info) { return TestName(info.param.name); });

} // namespace
