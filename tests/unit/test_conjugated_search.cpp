// SPDX-License-Identifier: GPL-3.0-or-later
// A query in a conjugated form finds the dictionary form it comes from:
// a table of conjugated queries in kanji, kana and romaji with the word
// expected first among the marked hits, over words whose lines and
// part-of-speech codes are the EDICT dictionary's own; and the forms that
// must not be taken for another kind of word.
#include "morphology/Deinflection.h"
#include "search/ConjugatedSearch.h"
#include "search/SearchIndex.h"
#include "search/WordSearch.h"
#include "store/Schema.h"
#include "store/WordId.h"
#include "tests/support/FixtureWord.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TestName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// From /usr/share/edict/edict: the written form, reading and codes of each
// line ("食べる [たべる] /(v1,vt) (1) to eat/...").
const std::vector<FixtureWord> edictWords = {
    {1, {L"食べる"}, {L"たべる"}, {"to eat"}, {"&v1;", "&vt;"}},
    {2, {L"遊ぶ"}, {L"あそぶ"}, {"to play (games, sports)"}, {"&v5b;", "&vi;"}},
    {3, {L"高い"}, {L"たかい"}, {"high", "expensive"}, {"&adj-i;"}},
    {4, {L"行く"}, {L"いく"}, {"to go"}, {"&v5k-s;", "&vi;"}},
    {5, {L"行う"}, {L"おこなう"}, {"to perform"}, {"&v5u;", "&vt;"}},
    {6, {L"来る"}, {L"くる"}, {"to come (spatially or temporally)"}, {"&vk;", "&vi;"}},
    {7, {L"為る"}, {L"する"}, {"to do"}, {"&aux-v;", "&suf;", "&vi;", "&vs-i;", "&vt;"}},
    {8, {L"勉強"}, {L"べんきょう"}, {"study"}, {"&n;", "&vs;"}},
    {9, {L"読む"}, {L"よむ"}, {"to read"}, {"&v5m;", "&vt;"}},
    {10, {L"書く"}, {L"かく"}, {"to write"}, {"&v5k;", "&vt;"}},
    {11, {L"見る"}, {L"みる"}, {"to see"}, {"&v1;", "&vt;"}},
    {12, {L"話す"}, {L"はなす"}, {"to talk"}, {"&v5s;", "&vt;"}},
    {13, {L"待つ"}, {L"まつ"}, {"to wait"}, {"&v5t;", "&vt;", "&vi;"}},
    {14, {L"死ぬ"}, {L"しぬ"}, {"to die"}, {"&v5n;", "&vn;", "&vi;"}},
    {15, {L"泳ぐ"}, {L"およぐ"}, {"to swim"}, {"&v5g;", "&vi;"}},
    {16, {L"買う"}, {L"かう"}, {"to buy"}, {"&v5u;", "&vt;"}},
    {17, {L"着る"}, {L"きる"}, {"to wear"}, {"&v1;", "&vt;"}},
    {18, {L"北"}, {L"きた"}, {"north"}, {"&n;"}},
    {19, {L"良い"}, {L"よい"}, {"good"}, {"&adj-i;"}},
    {20, {}, {L"いい"}, {"good"}, {"&adj-ix;"}},
    {21, {L"学校"}, {L"がっこう"}, {"school"}, {"&n;"}},
    {22, {L"飲む"}, {L"のむ"}, {"to drink"}, {"&v5m;", "&vt;"}},
};

// Gives each test its own scratch file with the words above, so a test may change the data without
// touching the next one.
class ConjugatedSearchTest : public ::testing::Test {
protected:
    // The order matters: the words are written to the file before it is opened, and the index is
    // built last, once there are words for it to cover.
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-conjugated-");
        WriteFixtureDatabase(path, edictWords);
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        search::BuildSearchIndex(*db);
    }
    void TearDown() override
    {
        // Destroys the database object before its file is removed, since some platforms refuse to
        // delete an open file. As a plain member it would live on until after TearDown.
        db.reset();
        RemoveScratchDatabase(path);
    }

    // The ids of the hits marked as found from a conjugated form, in order.
    std::vector<int> MarkedIds(const wxString& query)
    {
        // Hits that match the query as typed have an empty conjugatedFrom and are skipped, so an
        // empty result means that nothing was marked, not that nothing was found.
        std::vector<int> ids;
        for (const search::SearchHit& hit : search::FindWords(*db, query)) {
            if (!hit.conjugatedFrom.empty()) {
                // The mark must be the query exactly as typed, romaji included. A mismatch is
                // reported but does not stop the loop, so the id is still collected.
                EXPECT_EQ(hit.conjugatedFrom, query);
                ids.push_back(SignedWordId(hit.wordId));
            }
        }
        return ids;
    }

    wxString path;
    std::unique_ptr<WordDatabase> db;
};

// One row of the table. The name becomes part of the test's name, so it must differ from the other
// rows.
struct ConjugatedCase {
    const char* name;
    const wchar_t* query;
    // Order counts: {4, 5} fails if 5 comes first, and an extra marked hit fails too.
    std::vector<int> expected; // the marked hits, in order
};

// gtest finds this through the argument's type, so it has to stay in the same namespace as
// ConjugatedCase. Without it, gtest would print the parameter as raw bytes.
void PrintTo(const ConjugatedCase& c, std::ostream* out)
{
    *out << c.name;
}

// SetUp runs for every row, so each query searches a newly built database.
class ConjugatedQueries : public ConjugatedSearchTest, public ::testing::WithParamInterface<ConjugatedCase> {};

// The ending alone does not decide a hit; the word's codes must allow it. 勉強した finds word 8, which
// has &vs;, while 学校した marks nothing, as word 21 has only &n;. 食べった has a godan ending, but word 1
// is &v1;. One ending may also fit several words: きた gives 来る (6) and 着る (17), whereas 北 (18)
// matches as typed and so is left out of the list. A new word in edictWords can add hits to
// existing rows.
const ConjugatedCase conjugatedCases[] = {
    // Ichidan, in kanji, kana and romaji.
    {"ichidan polite kanji", L"食べます", {1}},
    {"ichidan polite kana", L"たべます", {1}},
    {"ichidan polite romaji", L"tabemasu", {1}},
    {"ichidan past kanji", L"食べた", {1}},
    {"ichidan past romaji", L"tabeta", {1}},
    {"ichidan polite past romaji", L"tabemashita", {1}},
    {"ichidan polite negative", L"たべません", {1}},
    {"ichidan polite past negative", L"食べませんでした", {1}},
    {"ichidan negative", L"食べない", {1}},
    {"ichidan past negative romaji", L"tabenakatta", {1}},
    {"ichidan te", L"食べて", {1}},
    {"ichidan ongoing", L"食べている", {1}},
    {"ichidan ongoing polite past", L"食べていました", {1}},
    {"ichidan want", L"食べたい", {1}},
    {"ichidan wanted", L"tabetakatta", {1}},
    {"ichidan passive", L"食べられる", {1}},
    {"ichidan passive past", L"食べられた", {1}},
    {"ichidan causative", L"食べさせる", {1}},
    {"ichidan volitional", L"食べよう", {1}},
    {"ichidan if", L"食べれば", {1}},
    {"ichidan short stem", L"見た", {11}},
    {"ichidan short stem romaji", L"mimasu", {11}},
    // Godan, each row.
    {"godan bu past kanji", L"遊んだ", {2}},
    {"godan bu polite past romaji", L"asobimashita", {2}},
    {"godan bu negative", L"あそばない", {2}},
    {"godan mu te", L"読んで", {9}},
    {"godan mu ongoing", L"読んでいます", {9}},
    {"godan mu past", L"飲んだ", {22}},
    {"godan ku past", L"書いた", {10}},
    {"godan ku potential", L"書ける", {10}},
    {"godan ku passive", L"書かれた", {10}},
    {"godan su past", L"話した", {12}},
    {"godan su polite romaji", L"hanashimasu", {12}},
    {"godan tsu past", L"待った", {13}},
    {"godan tsu volitional", L"待とう", {13}},
    {"godan nu past", L"死んだ", {14}},
    {"godan gu te", L"泳いで", {15}},
    {"godan u past", L"買った", {16}},
    {"godan u negative romaji", L"kawanai", {16}},
    {"godan u causative", L"買わせる", {16}},
    {"godan if", L"読めば", {9}},
    // 行く's past is 行った; 行った is also 行う's.
    {"iku past", L"行った", {4, 5}},
    {"iku polite", L"行きます", {4}},
    {"iku te romaji", L"itte", {4}},
    // The irregular verbs.
    {"kuru past kana", L"きた", {6, 17}},
    {"kuru past kanji", L"来た", {6}},
    {"kuru negative", L"こない", {6}},
    {"kuru polite romaji", L"kimasu", {6, 17}},
    {"suru past", L"した", {7}},
    {"suru polite romaji", L"shimasu", {7}},
    {"suru noun past", L"勉強した", {8}},
    {"suru noun polite", L"勉強します", {8}},
    {"suru noun dictionary form", L"勉強する", {8}},
    {"suru noun romaji", L"benkyoushimashita", {8}},
    // i-adjectives.
    {"adjective past", L"高かった", {3}},
    {"adjective past romaji", L"takakatta", {3}},
    {"adjective negative", L"たかくない", {3}},
    {"adjective past negative", L"高くなかった", {3}},
    {"adjective te", L"高くて", {3}},
    {"adjective adverb", L"高く", {3}},
    {"adjective if", L"高ければ", {3}},
    {"adjective ii past", L"よかった", {19}},
    {"adjective polite", L"高いです", {3}},
    {"adjective polite past", L"takakattadesu", {3}},
    {"noun polite", L"学校です", {}},
    // Not conjugated, or not of the kind the ending needs: nothing marked.
    {"dictionary form", L"食べる", {}},
    {"noun", L"学校", {}},
    {"noun romaji", L"gakkou", {}},
    {"noun with no verb", L"学校した", {}},
    {"godan ending on an ichidan verb", L"食べった", {}},
    {"English", L"eat", {}},
};

TEST_P(ConjugatedQueries, FindTheDictionaryForm)
{
    EXPECT_EQ(MarkedIds(GetParam().query), GetParam().expected);
}

// The names in the table hold spaces, which gtest does not accept in test names, so they go
// through TestName.
INSTANTIATE_TEST_SUITE_P(Table, ConjugatedQueries, ::testing::ValuesIn(conjugatedCases),
                         [](const auto& info) { return TestName(info.param.name); });

TEST_F(ConjugatedSearchTest, TheWordTypedComesBeforeTheDictionaryForms)
{
    // きた is 北 as typed, and the past of 来る and 着る.
    const std::vector<search::SearchHit> hits = search::FindWords(*db, L"きた");
    // Stops the test if there are too few hits, because the lines below index into the list. The
    // three expected are 北, 来る and 着る.
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(SignedWordId(hits[0].wordId), 18);
    // 北 is found by its own reading, so it carries no mark although the same query is also a
    // conjugated form.
    EXPECT_TRUE(hits[0].conjugatedFrom.empty());
    EXPECT_EQ(SignedWordId(hits[1].wordId), 6);
    EXPECT_EQ(hits[1].conjugatedFrom, L"きた");
}

// The query たべます must not show up as the reading: the hit carries the dictionary form's own texts,
// and only the mark keeps what was typed.
TEST_F(ConjugatedSearchTest, AMarkedHitShowsTheWordsOwnForms)
{
    const std::vector<search::SearchHit> hits = search::FindWords(*db, L"たべます");
    // Exactly one hit: the polite form is nobody's dictionary form here, so no unmarked hit joins
    // the marked one.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].writtenForm, L"食べる");
    EXPECT_EQ(hits[0].reading, L"たべる");
    EXPECT_EQ(hits[0].firstGloss, "to eat");
}

TEST_F(ConjugatedSearchTest, ADeletedWordIsNotFound)
{
    // Runs after SetUp has built the index, and the test does not build it again. The search must
    // still leave the word out.
    db->Execute("DELETE FROM main WHERE id = 1", {});
    EXPECT_EQ(MarkedIds(L"食べた"), std::vector<int>());
}

// Needs no database: Deinflect works on the text alone and returns candidates, whether or not a
// word exists for them.
TEST(Deinflection, GivesEachFormOnceWithItsSteps)
{
    const std::vector<morphology::Deinflected> forms = morphology::Deinflect(L"よんでいませんでした");
    // Looks for one candidate among several, since んで can come from more than one godan row: 読んで
    // from 読む, but 遊んで from 遊ぶ. Form and kind together identify a candidate.
    const auto yomu = std::find_if(forms.begin(), forms.end(), [](const morphology::Deinflected& form) {
        return form.dictionaryForm == L"よむ" && form.kind == morphology::WordKind::godan;
    });
    // Must stop the test when nothing is found, because the next line dereferences the iterator.
    ASSERT_NE(yomu, forms.end());
    // The steps run from the dictionary form outwards, the reverse of how the endings are taken
    // off: よむ, よんで, よんでいる, よんでいます, よんでいませんでした.
    EXPECT_EQ(yomu->steps, (std::vector<wxString>{"te form", "ongoing", "polite", "past negative"}));
    // Compares each pair once. The same dictionary form may appear again under another kind, since
    // the kind decides which words it can match; only a repeat of both is a failure.
    for (size_t i = 0; i < forms.size(); ++i)
        for (size_t j = i + 1; j < forms.size(); ++j)
            EXPECT_FALSE(forms[i].dictionaryForm == forms[j].dictionaryForm && forms[i].kind == forms[j].kind)
                << forms[i].dictionaryForm;
}

} // namespace
