// SPDX-License-Identifier: GPL-3.0-or-later
// Finding words: a table of queries of each kind (written form, kana,
// romaji as learners and the program write it, English) with the words
// expected in order; the index's life (built, out of date, read-only
// files, deleted words); and typed text that must never break a search
// nor change the file.
#include "kana/Romaji.h"
#include "search/BackgroundIndexBuild.h"
#include "search/SearchIndex.h"
#include "search/SearchKeys.h"
#include "search/SpellingSuggestion.h"
#include "search/WordSearch.h"
#include "store/Schema.h"
#include "store/WordId.h"
#include "tests/support/ReadOnlyFile.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <vector>

namespace {

struct Word {
    int id;
    std::vector<const wchar_t*> writtenForms;
    std::vector<const wchar_t*> readings;
    std::vector<const char*> glosses;
    int rank = 0; // 0: no priority mark
    long long wordRank = 0; // 0: no word_rank row
};

const std::vector<Word> words = {
    {1, {L"学校"}, {L"がっこう"}, {"school"}, 50},
    {2, {L"学校医"}, {L"がっこうい"}, {"school doctor"}},
    {3, {L"一派"}, {L"いっぱ"}, {"sect", "school"}},
    {4, {L"東京"}, {L"とうきょう"}, {"Tokyo"}, 10},
    {5, {L"凸鏡"}, {L"とっきょう"}, {"convex mirror"}},
    {6, {L"特許"}, {L"とっきょ"}, {"patent"}},
    {7, {L"先生"}, {L"せんせい"}, {"teacher"}, 1},
    {8, {L"食べる"}, {L"たべる"}, {"to eat"}, 5},
    {9, {L"食べ物"}, {L"たべもの"}, {"food", "something to eat"}, 20},
    {10, {}, {L"コーヒー"}, {"coffee"}, 30},
    {11, {L"新聞"}, {L"しんぶん"}, {"newspaper"}, 3},
    {12, {L"〒", L"郵便"}, {L"ゆうびん"}, {"(abbr) mail", "postal service"}, 40},
    {13, {L"郵便局"}, {L"ゆうびんきょく"}, {"post office"}},
    {14, {L"学者"}, {L"がくしゃ"}, {"scholar"}},
    {15, {}, {L"ファイル"}, {"file"}},
    {16, {L"今日は"}, {L"こんにちは"}, {"hello"}},
    {17, {L"女"}, {L"おんな"}, {"woman"}},
    {18, {L"喫茶店"}, {L"きっさてん"}, {"coffee shop"}},
    {19, {L"抹茶"}, {L"まっちゃ"}, {"matcha"}},
    {20, {L"お母さん"}, {L"おかあさん"}, {"mother"}},
    {21, {L"ティー"}, {L"ティー"}, {"tea"}},
    {22, {L"ベッド"}, {L"ベッド"}, {"bed"}},
    {23, {L"学派"}, {L"がくは"}, {"school", "sect"}},
};

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteWords(words);
    }
    void WriteWords(const std::vector<Word>& fixture)
    {
        path = NewScratchDatabasePath("vokabo-search-");
        wxSQLite3Database file;
        file.Open(path);
        file.Begin();
        CreateWordSchema(file);
        for (const Word& word : fixture)
            Insert(file, word);
        file.Commit();
        file.Close();
    }
    void TearDown() override
    {
        db.reset();
        RemoveScratchDatabase(path);
    }

    static void Insert(wxSQLite3Database& file, const Word& word)
    {
        const auto insert = [&file, &word](const char* sql, const wxString& text) {
            wxSQLite3Statement statement = file.PrepareStatement(sql);
            statement.Bind(1, word.id);
            statement.Bind(2, text);
            statement.ExecuteUpdate();
        };
        file.ExecuteUpdate(wxString::Format("INSERT INTO main (id) VALUES (%d)", word.id));
        for (const wchar_t* form : word.writtenForms)
            insert("INSERT INTO kanji VALUES (?1, ?2)", form);
        for (const wchar_t* reading : word.readings)
            insert("INSERT INTO hirakata VALUES (?1, ?2)", reading);
        for (const char* gloss : word.glosses)
            insert("INSERT INTO english VALUES (?1, ?2)", gloss);
        insert("INSERT INTO category VALUES (?1, ?2)", "&n;");
        if (word.rank != 0)
            file.ExecuteUpdate(
                wxString::Format("INSERT INTO priority VALUES (%d, %d, 'test')", word.id, word.rank));
        if (word.wordRank != 0)
            file.ExecuteUpdate(wxString::Format("INSERT INTO word_rank VALUES (%d, %lld)", word.id, word.wordRank));
    }

    WordDatabase& Open()
    {
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        return *db;
    }

    WordDatabase& OpenWithIndex()
    {
        WordDatabase& database = Open();
        search::BuildSearchIndex(database);
        return database;
    }

    static std::vector<int> Ids(WordDatabase& database, const wxString& query)
    {
        std::vector<int> ids;
        for (const search::SearchHit& hit : search::FindWords(database, query))
            ids.push_back(SignedWordId(hit.wordId));
        return ids;
    }

    wxString FileBytes() const
    {
        wxFFile file(path, "rb");
        wxString bytes;
        file.ReadAll(&bytes, wxConvISO8859_1);
        return bytes;
    }

    wxString path;
    std::unique_ptr<WordDatabase> db;
};

struct QueryCase {
    const char* kind;
    const wchar_t* query;
    std::vector<int> expected; // the whole result list, in order
};

void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.kind << " " << wxString(c.query).utf8_string();
}

const QueryCase queryCases[] = {
    // The written form itself first, then the forms that begin with it.
    {"written form", L"学校", {1, 2}},
    {"written form", L"郵便", {12, 13}},
    {"written form, second of a word", L"〒", {12}},
    {"written form, one character", L"女", {17}},
    // Readings in hiragana or katakana, whichever was typed.
    {"kana", L"がっこう", {1, 2}},
    {"kana", L"ガッコウ", {1, 2}},
    {"kana", L"とっきょ", {6, 5}},
    {"kana", L"こーひー", {10}},
    {"kana, beginning", L"ゆうび", {12, 13}},
    // Romaji: long vowels spelt out, left out or with macrons, Hepburn or
    // kunrei, the program's own romaji; the exact reading first, then the
    // loose matches, common words first.
    {"romaji", L"toukyou", {4, 5, 6}},
    {"romaji", L"tokyo", {4, 5, 6}},
    {"romaji", L"tōkyō", {4, 5, 6}},
    {"romaji, the card's own", L"t&#333;ky&#333;", {4, 5, 6}},
    {"romaji", L"TOKYO", {4, 5, 6}},
    {"romaji", L"sensei", {7}},
    {"romaji, the card's own", L"sen'sei", {7}},
    {"romaji", L"shinbun", {11}},
    {"romaji", L"shimbun", {11}},
    {"romaji, kunrei", L"sinbun", {11}},
    {"romaji", L"yuubin", {12, 13}},
    {"romaji", L"yūbin", {12, 13}},
    {"romaji", L"yubin", {12, 13}},
    {"romaji", L"koohii", {10}},
    {"romaji", L"kōhī", {10}},
    {"romaji, the card's own", L"ko-hi-", {10}},
    {"romaji", L"gakkou", {1, 2}},
    {"romaji, doubling missed", L"gakou", {1, 2}},
    {"romaji, being typed", L"gakk", {1, 2, 14, 23}},
    {"romaji, being typed", L"toukyo", {4, 5, 6}},
    {"romaji", L"onna", {17}},
    {"romaji", L"konnichiha", {16}},
    // The particle は typed as it sounds, and the n not doubled.
    {"romaji, particle as it sounds", L"konichiwa", {16}},
    {"romaji", L"fairu", {15}},
    {"romaji", L"matcha", {19}},
    {"romaji, kunrei", L"mattya", {19}},
    {"romaji", L"okaasan", {20}},
    {"romaji, the card's own", L"ok&#257;san'", {20}},
    {"romaji, the card's own", L"tei-", {21}},
    {"romaji, the card's own", L"betdo", {22}},
    {"romaji", L"beddo", {22}},
    // English: whole glosses first (a leading label or "to" aside), those
    // that are a word's first meaning before the others, then glosses with
    // every word, then beginnings; common words first.
    {"English", L"school", {1, 23, 3, 2}},
    {"English", L"eat", {8, 9}},
    {"English", L"to eat", {8, 9}},
    {"English", L"mail", {12}},
    {"English", L"Post Office", {13}},
    {"English", L"coffee", {10, 18}},
    {"English, beginning", L"coff", {10, 18}},
    {"English, beginning", L"schol", {14}},
    {"English", L"postal", {12}},
    {"English", L"nothing like it", {}},
};

class QueryTable : public SearchTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTable, FindsTheWordsInOrder)
{
    WordDatabase& database = OpenWithIndex();
    EXPECT_EQ(Ids(database, GetParam().query), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EachKind, QueryTable, ::testing::ValuesIn(queryCases));

TEST_F(SearchTest, TheProgramsOwnRomajiOfEveryReadingFindsItsWord)
{
    WordDatabase& database = OpenWithIndex();
    KanaTable table;
    FillKanaTable(table);
    for (const Word& word : words) {
        for (const wchar_t* reading : word.readings) {
            const wxString romaji = ToRomaji(reading, table);
            const std::vector<int> found = Ids(database, romaji);
            EXPECT_NE(std::find(found.begin(), found.end(), word.id), found.end()) << romaji;
        }
    }
}

TEST_F(SearchTest, AHitCarriesWhatTheListShows)
{
    WordDatabase& database = OpenWithIndex();
    database.Execute("UPDATE main SET frequency_id = 3 WHERE id = 12", {});
    const std::vector<search::SearchHit> hits = search::FindWords(database, L"ゆうびん");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].wordId, 12u);
    EXPECT_EQ(hits[0].writtenForm, L"〒");
    EXPECT_EQ(hits[0].reading, L"ゆうびん");
    EXPECT_EQ(hits[0].firstGloss, "(abbr) mail");
    EXPECT_EQ(hits[0].rating, 3);
}

TEST_F(SearchTest, TheListStopsAtTheLimit)
{
    WordDatabase& database = OpenWithIndex();
    EXPECT_EQ(search::FindWords(database, "t", 2).size(), 2u);
    EXPECT_TRUE(search::FindWords(database, "t", 0).empty());
}

TEST_F(SearchTest, AWordDeletedSinceTheIndexWasBuiltIsLeftOut)
{
    WordDatabase& database = OpenWithIndex();
    for (const char* table : {"main WHERE id", "kanji WHERE main_id", "hirakata WHERE main_id",
                              "english WHERE main_id", "category WHERE main_id"})
        database.Execute(wxString("DELETE FROM ") + table + " = 1", {});
    EXPECT_EQ(Ids(database, L"学校"), std::vector<int>({2}));
    EXPECT_EQ(Ids(database, "school"), std::vector<int>({23, 3, 2}));
    // Its main row alone gone, by another program: left out as well.
    database.Execute("DELETE FROM main WHERE id = 2", {});
    EXPECT_EQ(Ids(database, L"学校"), std::vector<int>());
    EXPECT_TRUE(search::SearchIndexIsReady(database));
}

TEST_F(SearchTest, TheIndexIsReadyOnceBuiltAndUntilAWordIsAdded)
{
    WordDatabase& database = Open();
    EXPECT_FALSE(search::SearchIndexIsReady(database));
    search::BuildSearchIndex(database);
    EXPECT_TRUE(search::SearchIndexIsReady(database));
    database.Execute("INSERT INTO main (id) VALUES (99)", {});
    EXPECT_FALSE(search::SearchIndexIsReady(database));
    search::BuildSearchIndex(database);
    EXPECT_TRUE(search::SearchIndexIsReady(database));
    // Kept in the file: the next start finds it ready.
    Open();
    EXPECT_TRUE(search::SearchIndexIsReady(*db));
}

// The state row says the index is built, but its tables say otherwise: each
// is taken as no index, and a build mends it.
TEST_F(SearchTest, AnIndexWhoseTablesDoNotFitIsNotReady)
{
    const char* const sabotages[] = {
        "DELETE FROM search_form",
        "DROP TABLE search_form",
        "DROP TABLE search_gloss",
        "DROP TABLE search_form; CREATE TABLE search_form (word INTEGER, text TEXT)",
        "DROP TABLE search_gloss; CREATE TABLE search_gloss (gloss TEXT)",
    };
    for (const char* sabotage : sabotages) {
        SCOPED_TRACE(sabotage);
        OpenWithIndex();
        db.reset();
        {
            wxSQLite3Database file;
            file.Open(path);
            file.ExecuteUpdate(sabotage);
            file.Close();
        }
        WordDatabase& database = Open();
        EXPECT_FALSE(search::SearchIndexIsReady(database));
        search::BuildSearchIndex(database);
        EXPECT_TRUE(search::SearchIndexIsReady(database));
        EXPECT_FALSE(search::FindWords(database, "school").empty());
    }
}

TEST_F(SearchTest, AFileWithoutPriorityMarksIsSearchedInWordOrder)
{
    {
        wxSQLite3Database file;
        file.Open(path);
        file.ExecuteUpdate("DROP TABLE priority");
    }
    WordDatabase& database = OpenWithIndex();
    EXPECT_EQ(Ids(database, "school"), std::vector<int>({1, 23, 3, 2}));
    EXPECT_EQ(Ids(database, "tokyo"), std::vector<int>({4, 5, 6}));
}

TEST_F(SearchTest, AReadOnlyFileIsSearchedWithoutBeingChanged)
{
    const wxString before = FileBytes();
    const ReadOnlyFile readOnly(path.utf8_string());
    if (!readOnly.Holds())
        GTEST_SKIP() << "the file cannot be made read-only here";
    WordDatabase& database = Open();
    ASSERT_TRUE(database.IsReadOnly());
    ASSERT_FALSE(search::SearchIndexIsReady(database));
    search::BuildSearchIndex(database);
    EXPECT_TRUE(search::SearchIndexIsReady(database));
    EXPECT_EQ(Ids(database, "gakkou"), std::vector<int>({1, 2}));
    EXPECT_EQ(search::SuggestSpelling(database, "schoool"), "school");
    db.reset();
    EXPECT_EQ(FileBytes(), before);
}

// Typed text that means something to SQL, to LIKE or to the full-text
// syntax, or that is no proper text at all.
TEST_F(SearchTest, HostileInputGivesResultsOrNoneAndLeavesTheFileAlone)
{
    OpenWithIndex();
    db.reset();
    const wxString before = FileBytes();
    WordDatabase& database = Open();
    const wxString hostile[] = {
        "'", "\"", "%", "_", "%_%", "*", "''; DROP TABLE main; --", "\" OR 1=1 --", "school\" OR \"a",
        "NEAR(school tokyo)", "school OR tokyo", "school AND", "NOT school", "gloss:school", "^school",
        "school*", "(", ")", "{gloss}: x", "-school", "+", "\\", "a\"b'c%d_e*f", "\x01\x02", "&#0;", "&#99999999;",
        "&#55296;", wxString(wxUniChar(0xD800)), wxString(wxUniChar(0x10FFFF)), wxString::FromUTF8("\xff\xfe"),
        wxString("sch\0ool", 7), wxString(100000, 'a'), wxString(5000, L'あ'), wxString(3000, '"'),
        "          ", "",
        // The same in full width, which folds into it, and characters that
        // fold into several or into combining marks.
        L"＇；　ＤＲＯＰ　ＴＡＢＬＥ　ｍａｉｎ；　－－", L"＂　ＯＲ　１＝１", L"ｓｃｈｏｏｌ＊", L"（", L"＾ｓｃｈｏｏｌ",
        L"ＮＥＡＲ（ｓｃｈｏｏｌ　ｔｏｋｙｏ）", L"＆＃３３３；", L"\uFDFA", wxString(200, L'\uFDFA'), L"ﾞﾞﾞ",
        L"\u309B\u309C", wxString(3000, L'ｧ'), L"a\u0301\u0301\u0301", L"ㇰ゙",
        // Spelling suggestions for misspelt words with SQL and full-text
        // syntax around them.
        "schol' OR 1=1 --", "schoool\"*", "teacer NEAR", "'; DROP TABLE search_gloss; --",
    };
    for (const wxString& query : hostile) {
        EXPECT_NO_THROW(search::FindWords(database, query)) << query.utf8_string();
        EXPECT_NO_THROW(search::SuggestSpelling(database, query)) << query.utf8_string();
    }
    EXPECT_EQ(search::SuggestSpelling(database, "schoool'; --"), "school");
    // Quotes and operators are only punctuation: the words around them count.
    EXPECT_EQ(Ids(database, "school\" OR \"a").empty(), true);
    EXPECT_EQ(Ids(database, "\"school\""), std::vector<int>({1, 23, 3, 2}));
    EXPECT_EQ(Ids(database, "school*"), std::vector<int>({1, 23, 3, 2}));
    db.reset();
    EXPECT_EQ(FileBytes(), before);
}

// The keys themselves, where a rule is easier to see than in a search.
TEST(SearchKeys, LooseRomajiLetsLongVowelsDoublingsAndMarksGo)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"toukyou", "tokyo"}, {L"tōkyō", "tokyo"}, {L"tookyoo", "tokyo"}, {L"sen'sei", "sense"},
        {L"shimbun", "shinbun"}, {L"gakkou", "gako"}, {L"matcha", "macha"}, {L"ko-hi-", "kohi"},
        {L"Ōsaka", "osaka"},
    };
    for (const auto& [romaji, loose] : cases)
        EXPECT_EQ(search::LooseRomaji(romaji), loose) << wxString(romaji).utf8_string();
}

TEST(SearchKeys, KanaReadAsPlainRomaji)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"とうきょう", "toukyou"}, {L"がっこう", "gakkou"}, {L"まっちゃ", "maccha"}, {L"しんぶん", "shinbun"},
        {L"コーヒー", "koohii"}, {L"ジャンプ", "janpu"}, {L"ふぁいる", "fuairu"}, {L"東京", ""},
    };
    for (const auto& [kana, romaji] : cases)
        EXPECT_EQ(search::KanaToPlainRomaji(search::FoldKana(kana)), romaji) << wxString(kana).utf8_string();
}

TEST(SearchKeys, RomajiAsTyped)
{
    struct Case {
        const wchar_t* typed;
        bool isRomaji;
        const wchar_t* kana;
        bool complete;
    };
    const Case cases[] = {
        {L"toukyou", true, L"とうきょう", true}, {L"tōkyō", true, L"とうきょう", true},
        {L"sinbun", true, L"しんぶん", true},   {L"hon", true, L"ほん", true},
        {L"kin'en", true, L"きんえん", true},   {L"onna", true, L"おんな", true},
        {L"gakk", true, L"がっ", false},         {L"ky", true, L"", false},
        {L"tyotto", true, L"ちょっと", true},    {L"東京", false, L"", false},
        {L"123", false, L"", false},             {L"-", false, L"", false},
        {L"nihon e", true, L"にほんえ", true},   {L"kon nichiwa", true, L"こんにちわ", true},
        // The program's t before a consonant once a syllable follows; no
        // "th" (its romaji doubles the h).
        {L"betdo", true, L"べっど", true},       {L"watr", true, L"わ", false},
        {L"thankyou", true, L"", false},
    };
    for (const Case& c : cases) {
        const search::RomajiQuery parsed = search::ParseRomaji(c.typed);
        EXPECT_EQ(parsed.isRomaji, c.isRomaji) << wxString(c.typed).utf8_string();
        if (!c.isRomaji)
            continue;
        EXPECT_EQ(parsed.kana, c.kana) << wxString(c.typed).utf8_string();
        EXPECT_EQ(parsed.complete, c.complete) << wxString(c.typed).utf8_string();
    }
}

TEST(SearchKeys, AGlossIsIndexedWithAWordForTheWholeGloss)
{
    EXPECT_EQ(search::GlossIndexText("(abbr) mail"), "(abbr) mail _mail");
    EXPECT_EQ(search::GlossIndexText("to eat"), "to eat _eat");
    EXPECT_EQ(search::GlossIndexText("(uk) {comp} the end"), "(uk) {comp} the end _end");
    EXPECT_EQ(search::GlossIndexText("Post Office"), "Post Office _post_office");
    EXPECT_EQ(search::GlossIndexText("together"), "together _together");
    EXPECT_EQ(search::GlossIndexText("one two three four five six seven"), "one two three four five six seven");
    EXPECT_EQ(search::WholeGlossWords("to eat"), std::vector<wxString>({"eat"}));
}

// A small file of its own for the rules the words above cannot show: the
// katakana ヴ, ヵ and ヶ, which have no plain hiragana beside them; romaji
// that spells no reading; syllables half typed.
const std::vector<Word> otherWords = {
    {101, {}, {L"ヴァイオリン"}, {"violin"}},
    {102, {}, {L"ヴィーナス"}, {"Venus"}},
    {103, {L"ヵ"}, {L"ヵ"}, {"counter for months"}},
    {104, {L"ヶ"}, {L"ヶ"}, {"counter for places"}},
    {105, {L"特許"}, {L"とっきょ"}, {"patent"}, 30},
    // The more common word, so that only the rule, not the marks, puts it
    // after 特許 for "tokyo".
    {106, {L"徒競走"}, {L"ときょうそう"}, {"footrace"}, 1},
    {107, {L"学者"}, {L"がくしゃ"}, {"scholar"}},
    {108, {L"写真"}, {L"しゃしん"}, {"photograph"}},
    {109, {L"茶"}, {L"ちゃ"}, {"tea"}},
    {110, {L"邪魔"}, {L"じゃま"}, {"hindrance"}},
};

class OtherWordsSearchTest : public SearchTest {
protected:
    void SetUp() override
    {
        WriteWords(otherWords);
    }
};

class OtherQueryTable : public OtherWordsSearchTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(OtherQueryTable, FindsTheWordsInOrder)
{
    WordDatabase& database = OpenWithIndex();
    EXPECT_EQ(Ids(database, GetParam().query), GetParam().expected);
}

const QueryCase otherQueryCases[] = {
    // ヴ is vu, and ヴァ va; the small ヵ and ヶ are ka and ke.
    {"romaji, ヴ", L"vaiorin", {101}},
    {"romaji, ヴ, being typed", L"vaio", {101}},
    {"hiragana, ゔ", L"ゔぁいおりん", {101}},
    {"katakana, ヴ", L"ヴァイオリン", {101}},
    {"romaji, ヴ and a long vowel", L"viinasu", {102}},
    {"romaji, ヴ and a macron", L"vīnasu", {102}},
    {"hiragana, ゔ and a long vowel", L"ゔぃーなす", {102}},
    {"romaji, ヵ", L"ka", {103}},
    {"hiragana, ゕ", L"ゕ", {103}},
    {"romaji, ヶ", L"ke", {104}},
    {"hiragana, ゖ", L"ゖ", {104}},
    // Complete romaji that spells no reading (ときょ): the loose matches
    // (とっきょ) before the readings that merely begin with it.
    {"romaji, no reading spelt exactly", L"tokyo", {105, 106}},
    // A half-typed kunrei digraph is the Hepburn one the index holds.
    {"romaji, kunrei sy being typed", L"sy", {108}},
    {"romaji, kunrei sy being typed", L"gakusy", {107}},
    {"romaji, kunrei ty being typed", L"ty", {109}},
    {"romaji, kunrei zy being typed", L"zy", {110}},
};

INSTANTIATE_TEST_SUITE_P(OtherWords, OtherQueryTable, ::testing::ValuesIn(otherQueryCases));

TEST(SearchKeys, AHalfTypedKunreiDigraphIsReadAsHepburn)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"sy", "sh"}, {L"gakusy", "gakush"}, {L"ty", "ch"}, {L"zy", "j"}, {L"ly", "ry"}, {L"sh", "sh"},
    };
    for (const auto& [typed, loose] : cases) {
        const search::RomajiQuery parsed = search::ParseRomaji(typed);
        EXPECT_TRUE(parsed.isRomaji) << wxString(typed).utf8_string();
        EXPECT_FALSE(parsed.complete) << wxString(typed).utf8_string();
        EXPECT_EQ(parsed.looseKey, loose) << wxString(typed).utf8_string();
    }
}

// Lines of the real dictionary (/usr/share/edict/edict), each word's
// glosses as the importer writes them, for the words a learner means by
// the queries below and the words that came before them in file order; the
// ids keep that order. The ranks are word_rank's, by hand in the order a
// frequency list gives: the everyday word first. Every P word also carries
// its priority mark, which word_rank takes over from.
const std::vector<Word> everydayWords = {
    {3432, {L"お水", L"御水"}, {L"おみず"},
     {"(polite (teineigo) language) water", "(drinking) water", "(glass of) water"}, 50, 5000},
    {3595, {L"お疲れさま", L"お疲れ様"}, {L"おつかれさま"}, {"thank you", "many thanks", "much appreciated"}, 50, 900},
    {5295, {}, {L"こんばんわ"}, {"good evening"}, 0, 50000},
    {5502, {L"ご馳走さま", L"ご馳走様"}, {L"ごちそうさま"},
     {"(usually written using kana alone) thank you (for the meal)", "that was a delicious meal"}, 50, 1500},
    {6361, {}, {L"すべた"}, {"(derogatory) bitch (por: espada, spa: espada)", "witch", "ugly woman", "dog"}, 0, 30000},
    {8365, {}, {L"どうも"}, {"(abbreviation) thank you", "thanks", "much (thanks)", "very (sorry)"}, 50, 120},
    {8894, {}, {L"にゃーにゃー"}, {"(onomatopoeic or mimetic word) meow", "miaow", "(children's language) cat"}, 0, 15000},
    {9013, {}, {L"ぬこ"}, {"(Internet slang) cat"}, 0, 70000},
    {12179, {}, {L"わんわん"}, {"(onomatopoeic or mimetic word) bow-wow", "woof", "(children's language) dog"}, 0, 8000},
    {17562, {}, {L"イヌ"},
     {"dog (Canis (lupus) familiaris)", "(derogatory; usually written using kana alone) squealer"}, 0, 9000},
    {19777, {}, {L"ウォーター"}, {"water"}, 0, 40000},
    {25162, {}, {L"カト"}, {"cat", "kat", "qat", "quat", "khat"}, 0, 60000},
    {35804, {}, {L"サンキュー"}, {"thank you"}, 50, 2000},
    {63386, {}, {L"ブック"}, {"book"}, 0, 12000},
    {102362, {L"気をつける", L"気を付ける"}, {L"きをつける"}, {"to be careful", "to pay attention", "to take care"}, 50, 500},
    {109362, {L"犬", L"狗"}, {L"いぬ"},
     {"dog (Canis (lupus) familiaris)", "(derogatory; usually written using kana alone) squealer", "rat"}, 50, 60},
    {109655, {L"食べる", L"喰べる"}, {L"たべる"},
     {"to eat", "to live on (e.g. a salary)", "to live off", "to subsist on"}, 50, 90},
    {117010, {L"虎皮"}, {L"こひ"}, {"tiger fur"}, 0, 85000},
    {118928, {L"公費"}, {L"こうひ"}, {"public expense", "public funds", "public money", "public expenditure"}, 50, 2500},
    {119877, {L"工費"}, {L"こうひ"}, {"construction cost"}, 50, 4000},
    {124177, {L"今日は"}, {L"こんにちは"}, {"(usually written using kana alone) hello", "good day", "good afternoon"}, 50, 200},
    {124182, {L"今日わ"}, {L"こんにちわ"},
     {"(colloquial; usually written using kana alone) hello", "good day", "good afternoon"}, 50, 6000},
    {124193, {L"今晩は"}, {L"こんばんは"}, {"(usually written using kana alone) good evening"}, 50, 400},
    {127062, {L"冊子"}, {L"さっし"}, {"book", "booklet", "story book", "pamphlet"}, 50, 3000},
    {131093, {L"私"}, {L"わたし", L"あっし", L"わっし", L"わっち"}, {"I", "me"}, 50, 100},
    {137500, {L"手洗い", L"手洗"}, {L"てあらい"},
     {"washing one's hands", "water (or basin, etc.) for washing one's hands", "restroom", "lavatory"}, 50, 1300},
    {142375, {L"書籍"}, {L"しょせき", L"しょじゃく"}, {"book", "publication"}, 50, 1800},
    {150502, {L"針眼"}, {L"みず"}, {"eye of a needle"}, 0, 90000},
    {151864, {L"水"}, {L"み"},
     {"water (esp. cool, fresh water, e.g. drinking water)", "fluid (esp. in an animal tissue)", "liquid",
      "flood"}, 0, 20000},
    {151865, {L"水"}, {L"みず"},
     {"water (esp. cool, fresh water, e.g. drinking water)", "fluid (esp. in an animal tissue)", "liquid",
      "flood"}, 50, 40},
    {152331, {L"水分"}, {L"すいぶん"}, {"water", "liquid", "fluid", "moisture"}, 50, 1200},
    {184828, {L"日本"}, {L"にほん", L"にっぽん"}, {"Japan"}, 50, 50},
    {185787, {L"猫"}, {L"ねこ"},
     {"cat (esp. the domestic cat, Felis catus)", "shamisen", "geisha", "(abbreviation) wheelbarrow"}, 50, 70},
    {185788, {L"猫"}, {L"ねこま"}, {"(archaic) cat"}, 0, 80000},
    {193783, {L"品"}, {L"ほん"}, {"court rank", "(Buddhism) level", "grade", "(Buddhism) chapter"}, 0, 25000},
    {200192, {L"保温"}, {L"ほおん"}, {"retaining warmth", "keeping heat in", "heat insulation"}, 50, 10000},
    {203072, {L"本"}, {L"ほん"}, {"book", "volume", "script", "this"}, 50, 30},
    {209459, {L"有り難う", L"有難う"}, {L"ありがとう"},
     {"(usually written using kana alone; abbreviation) thank you", "thanks"}, 50, 80},
    {218736, {L"珈琲"}, {L"コーヒー"}, {"(usually written using kana alone) coffee (eng: coffee, dut: koffie)"}, 50, 300},
};

class EverydayWordsSearchTest : public SearchTest {
protected:
    void SetUp() override
    {
        WriteWords(everydayWords);
    }
};

class EverydayQueryTable : public EverydayWordsSearchTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(EverydayQueryTable, FindsTheWordsInOrder)
{
    WordDatabase& database = OpenWithIndex();
    EXPECT_EQ(Ids(database, GetParam().query), GetParam().expected);
}

const QueryCase everydayQueryCases[] = {
    // A whole gloss once its notes are set aside ("water (esp. cool, fresh
    // water, ...)", "dog (Canis (lupus) familiaris)"), the everyday word
    // first whatever its place in the file; then the glosses that hold
    // the word further down, and the words of a longer gloss.
    {"English, a note set aside", L"water", {151865, 152331, 3432, 151864, 19777, 137500}},
    {"English, a nested note set aside", L"dog", {109362, 17562, 12179, 6361}},
    {"English", L"cat", {185787, 25162, 9013, 185788, 8894}},
    {"English", L"book", {203072, 142375, 127062, 63386}},
    {"English, two words", L"thank you", {209459, 8365, 3595, 5502, 35804}},
    {"English, a note of the gloss", L"coffee", {218736}},
    // Readings: the everyday word of those read alike first; romaji
    // without its long vowels finds the word with them, of equal standing
    // with the reading spelt exactly.
    {"romaji", L"mizu", {151865, 150502}},
    {"romaji", L"hon", {203072, 200192, 193783}},
    {"romaji, long vowels left out", L"kohi", {218736, 118928, 119877, 117010}},
    // Particles typed as they sound: は as wa, を as o, へ as e.
    {"romaji, は as wa", L"konnichiwa", {124177, 124182}},
    {"romaji, は as wa", L"konbanwa", {124193, 5295}},
    {"romaji, は as wa", L"konichiwa", {124177, 124182}},
    {"romaji, は as ha", L"konnichiha", {124177}},
    {"romaji, を as o", L"kiotsukeru", {102362}},
    {"romaji, を as o, with blanks", L"ki o tsukeru", {102362}},
    {"romaji, を as wo", L"kiwotsukeru", {102362}},
    {"romaji, a word and its particle", L"watashiwa", {131093}},
    {"romaji, a word and its particle", L"watashi wa", {131093}},
    {"romaji, a word and its particle", L"nihon e", {184828}},
    {"romaji, the word alone", L"watashi", {131093}},
    // Full-width Latin letters and half-width katakana, as some input
    // methods give them, are the letters and katakana they stand for.
    {"full-width romaji", L"ｔａｂｅｒｕ", {109655}},
    {"full-width romaji, capitals", L"ＴＡＢＥＲＵ", {109655}},
    {"half-width katakana", L"ﾀﾍﾞﾙ", {109655}},
    {"half-width katakana", L"ｺｰﾋｰ", {218736}},
    {"full-width English", L"ｗａｔｅｒ", {151865, 152331, 3432, 151864, 19777, 137500}},
    {"full-width English", L"ｃｏｆｆｅｅ", {218736}},
    {"half-width katakana, beginning", L"ｺﾝﾆﾁ", {124177, 124182}},
};

INSTANTIATE_TEST_SUITE_P(EverydayWords, EverydayQueryTable, ::testing::ValuesIn(everydayQueryCases));

// A rank past what the sort key holds (a dictionary of more words than
// half a million) sorts after the others and never spills into the word
// id or the gloss's place, in the readings and in the glosses.
TEST_F(SearchTest, RanksPastTheSortKeysBitsComeLastInWordOrder)
{
    WriteWords({
        {201, {L"提灯"}, {L"ちょうちん"}, {"lantern"}, 0, 1LL << 40},
        {202, {L"堤燈"}, {L"ちょうちん"}, {"lantern"}, 0, 900000},
        {203, {L"挑燈"}, {L"ちょうちん"}, {"lantern"}, 0, 524286},
        {204, {L"丁燈"}, {L"ちょうちん"}, {"lantern"}, 0, 7},
        {-5, {L"灯"}, {L"ちょうちん"}, {"lantern"}, 0, 524288},
    });
    WordDatabase& database = OpenWithIndex();
    // The id -5 is the unsigned 4294967291, last in word order.
    const std::vector<int> expected = {204, 203, 201, 202, -5};
    EXPECT_EQ(Ids(database, L"ちょうちん"), expected);
    EXPECT_EQ(Ids(database, "choochin"), expected);
    EXPECT_EQ(Ids(database, "lantern"), expected);
    EXPECT_EQ(Ids(database, "lant"), expected);
}

// A file whose word_rank has no rows (imported before the ranks were made)
// keeps the order of the priority marks.
TEST_F(EverydayWordsSearchTest, WithoutWordRanksThePriorityMarksOrder)
{
    {
        wxSQLite3Database file;
        file.Open(path);
        file.ExecuteUpdate("DELETE FROM word_rank");
    }
    WordDatabase& database = OpenWithIndex();
    // The marked words first, each group in word order; of the readings
    // the romaji spells, those it spells exactly before the loose ones
    // (ほおん) of the same mark.
    EXPECT_EQ(Ids(database, "water"), std::vector<int>({3432, 151865, 152331, 19777, 151864, 137500}));
    EXPECT_EQ(Ids(database, "hon"), std::vector<int>({203072, 200192, 193783}));
}

// An English query that finds nothing offers the nearest spelling the
// gloss index knows, word by word; nothing when there is none near enough
// or nothing to mend.
TEST_F(EverydayWordsSearchTest, AQueryThatFindsNothingSuggestsTheNearestKnownSpelling)
{
    WordDatabase& database = OpenWithIndex();
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"watr", "water"},            // a letter left out
        {L"dgo", "dog"},               // two swapped
        {L"tahnk you", "thank you"},   // one word of two
        {L"Thank yuo", "thank you"},   // capitals as the index holds them
        {L"ｗａｔｒ", "water"},        // full-width letters
        {L"bookk", "book"},
        {L"xyzzy", ""},                // nothing near enough
        {L"water", ""},                // every word known
        {L"wa", ""},                   // too short to guess at
        {L"水", ""},                   // no English
        {L"watr 水", ""},
        {L"", ""},
    };
    for (const auto& [query, suggestion] : cases)
        EXPECT_EQ(search::SuggestSpelling(database, query), suggestion) << wxString(query).utf8_string();
    // What is suggested finds words.
    EXPECT_FALSE(search::FindWords(database, search::SuggestSpelling(database, "watr")).empty());
}

TEST(SearchKeys, EditDistanceCountsInsertionsDeletionsReplacementsAndSwaps)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        std::size_t distance;
    };
    // The textbook values of the restricted (optimal string alignment)
    // distance.
    const Case cases[] = {
        {L"watr", L"water", 1}, {L"teh", L"the", 1},       {L"kitten", L"sitting", 3}, {L"ca", L"abc", 3},
        {L"", L"abc", 3},       {L"abc", L"abc", 0},       {L"book", L"back", 2},      {L"a", L"", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search::EditDistance(c.a, c.b, 10), c.distance) << wxString(c.a).utf8_string();
        EXPECT_EQ(search::EditDistance(c.b, c.a, 10), c.distance) << wxString(c.a).utf8_string();
        // Past the bound, only "more than the bound" is told.
        EXPECT_EQ(search::EditDistance(c.a, c.b, 1), std::min<std::size_t>(c.distance, 2))
            << wxString(c.a).utf8_string();
    }
}

TEST(SearchKeys, WidthsFoldAsUnicodesCompatibilityForm)
{
    // Each pair as Unicode's NFKC mappings give it (UnicodeData.txt).
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"ｔａｂｅｒｕ", L"taberu"}, {L"ＡＢＣ１２３", L"ABC123"}, {L"ﾀﾍﾞﾙ", L"タベル"}, {L"ｶﾞｯｺｳ", L"ガッコウ"},
        {L"ｺｰﾋｰ", L"コーヒー"},      {L"ﾊﾟﾝ", L"パン"},           {L"㈱", L"(株)"},       {L"ﬁle", L"file"},
        {L"\u3000a", L" a"},        {L"食べる", L"食べる"},       {L"コーヒー", L"コーヒー"}, {L"water", L"water"},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(search::FoldWidths(text), folded) << wxString(text).utf8_string();
    EXPECT_EQ(search::FoldKana(L"ﾀﾍﾞﾙ"), L"たべる");
    EXPECT_EQ(search::CleanQuery(L"\u3000ｔａｂｅｒｕ\u3000"), "taberu");
}

TEST(SearchKeys, AWholeGlossSetsItsNotesAside)
{
    const std::pair<const char*, const char*> cases[] = {
        {"water (esp. cool, fresh water, e.g. drinking water)", "_water"},
        {"dog (Canis (lupus) familiaris)", "_dog"},
        {"(usually written using kana alone) thank you (for the meal)", "_thank_you"},
        {"(usually written using kana alone) coffee (eng: coffee, dut: koffie)", "_coffee"},
        {"original cost (or capital, principal, etc.)", "_original_cost"},
        {"to live on (e.g. a salary)", "_live_on"},
        {"water (unclosed", "_water"},
    };
    for (const auto& [gloss, token] : cases) {
        const wxString indexed = search::GlossIndexText(gloss);
        EXPECT_TRUE(indexed.StartsWith(wxString(gloss) + " ")) << gloss;
        EXPECT_TRUE(indexed.EndsWith(wxString(" ") + token)) << gloss << ": " << indexed.utf8_string();
    }
    EXPECT_EQ(search::WholeGlossWords("water (drinking)"), std::vector<wxString>({"water"}));
}

TEST(SearchKeys, ParticlesTypedAsTheySound)
{
    struct Case {
        const wchar_t* kana;
        std::vector<const wchar_t*> spellings;
        const wchar_t* wordBefore;
    };
    const Case cases[] = {
        {L"こんにちわ", {L"こんにちは"}, L"こんにち"},
        {L"わたしわ", {L"わたしは"}, L"わたし"},     // a word begins with no particle
        {L"きおつける", {L"きをつける"}, L""},
        {L"にほんえ", {L"にほんへ"}, L"にほん"},
        {L"かわ", {L"かは"}, L""},                    // one kana is too short a word
        {L"ほん", {}, L""},
        {L"わ", {}, L""},
        {L"あおえわ", {L"あおえは", L"あおへわ", L"あおへは", L"あをえわ", L"あをえは", L"あをへわ", L"あをへは"}, L"あおえ"},
        // Only the last three count.
        {L"あおおおお", {L"あおおおを", L"あおおをお", L"あおおをを", L"あおをおお", L"あおをおを", L"あおををお", L"あおををを"}, L"あおおお"},
    };
    for (const Case& c : cases) {
        std::vector<wxString> spellings = search::ParticleSpellings(c.kana);
        std::sort(spellings.begin(), spellings.end());
        std::vector<wxString> expected(c.spellings.begin(), c.spellings.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(spellings, expected) << wxString(c.kana).utf8_string();
        EXPECT_EQ(search::WordBeforeParticle(c.kana), c.wordBefore) << wxString(c.kana).utf8_string();
    }
}

TEST(SearchKeys, SmallKaKeAndVuReadAsRomaji)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"ヴ", "vu"}, {L"ヵ", "ka"}, {L"ヶ", "ke"}, {L"ゔ", "vu"}, {L"ヴァイオリン", "vuaiorin"},
    };
    for (const auto& [kana, romaji] : cases)
        EXPECT_EQ(search::KanaToPlainRomaji(search::FoldKana(kana)), romaji) << wxString(kana).utf8_string();
    EXPECT_EQ(search::LooseReadingKey(L"ヴァイオリン"), search::ParseRomaji("vaiorin").looseKey);
}

// The index built a step at a time as beside the window (each step
// committed on its own) answers every query of the table as the one built
// in one go; its progress rises to 1 in the steps it said it would take.
TEST_F(SearchTest, AnIndexBuiltTwoWordsAStepAnswersEveryQueryOfTheTable)
{
    WordDatabase& database = Open();
    search::SearchIndexBuild build(database, 2);
    EXPECT_EQ(build.StepCount(), 1 + 12) << "the tables, then 23 words two a step";
    std::vector<double> progress;
    for (bool more = true; more;) {
        EXPECT_FALSE(search::SearchIndexIsReady(database));
        WordDatabase::Transaction step(database);
        more = build.Step();
        step.Commit();
        progress.push_back(build.Progress());
    }
    EXPECT_EQ(static_cast<int>(progress.size()), build.StepCount());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_FALSE(build.Step()) << "a finished build does nothing more";
    ASSERT_TRUE(search::SearchIndexIsReady(database));
    for (const QueryCase& c : queryCases) {
        SCOPED_TRACE(wxString(c.query).utf8_string());
        EXPECT_EQ(Ids(database, c.query), c.expected);
    }
}

// The keys computed on several threads, each its share of a step's rows,
// make the index built on one: the same rows of search_form, and the same
// pages of the full-text table (the glosses went in in the same order).
// The table's words ten times over, with ids of their own, so that every
// thread has rows of each kind and the same keys come from several words.
TEST_F(SearchTest, AnIndexBuiltOnSeveralThreadsIsTheOneBuiltOnOne)
{
    std::vector<Word> copies;
    for (int copy = 0; copy < 10; ++copy) {
        for (Word word : words) {
            word.id += copy * 100;
            word.wordRank = copy == 3 ? word.id : 0;
            copies.push_back(word);
        }
    }
    RemoveScratchDatabase(path);
    WriteWords(copies);
    const auto indexBuiltOn = [this](int threads) {
        WordDatabase& database = Open();
        search::BuildSearchIndex(database, {}, search::KeyThreads{threads});
        std::vector<std::string> rows;
        database.ForEachRow("SELECT kind, key, sortkey FROM search_form ORDER BY kind, key, sortkey", {},
                            [&rows](const SqlRow& row) {
                                rows.push_back(std::to_string(row.Int(0)) + " " + row.Text(1).utf8_string() + " "
                                               + std::to_string(row.Int64(2)));
                            });
        database.ForEachRow("SELECT id, block FROM search_gloss_data ORDER BY id", {}, [&rows](const SqlRow& row) {
            const SqlBlob block = row.Blob(1);
            rows.push_back(std::to_string(row.Int64(0)) + ": " + std::string(block.begin(), block.end()));
        });
        // And what each query of the table finds.
        for (const QueryCase& c : queryCases) {
            rows.push_back(wxString(c.query).utf8_string() + ":");
            for (const int id : Ids(database, c.query))
                rows.back() += " " + std::to_string(id);
        }
        return rows;
    };
    const std::vector<std::string> onOne = indexBuiltOn(1);
    ASSERT_GT(onOne.size(), 10 * words.size()) << "rows of every word";
    for (const int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(indexBuiltOn(threads), onOne);
    }
}

// A step's words read ahead, before the step takes the file (as the build
// beside the window does): a word added in between is not in the index,
// and the index says it is out of date rather than ready.
TEST_F(SearchTest, AWordAddedAfterTheLastStepWasReadLeavesTheIndexOutOfDate)
{
    WordDatabase& database = Open();
    search::SearchIndexBuild build(database);
    ASSERT_TRUE(build.Step()) << "the tables";
    build.ReadAhead();
    database.Execute(L"INSERT INTO main (id) VALUES (24)", {});
    database.Execute(L"INSERT INTO hirakata VALUES (24, 'がっこうか')", {});
    EXPECT_FALSE(build.Step()) << "the one step of words was the last";
    EXPECT_FALSE(search::SearchIndexIsReady(database));

    search::BuildSearchIndex(database);
    ASSERT_TRUE(search::SearchIndexIsReady(database));
    EXPECT_EQ(Ids(database, L"がっこうか"), std::vector<int>({24}));
}

// Steps are cut by word id: negative ids (a file's ids past 2^31) and the
// largest come in, and rows of a word id main does not have are no fault.
TEST_F(SearchTest, EveryWordIdIsInSomeStep)
{
    RemoveScratchDatabase(path);
    WriteWords({{-7, {L"学校"}, {L"がっこう"}, {"school"}},
                {1, {L"東京"}, {L"とうきょう"}, {"Tokyo"}},
                {2, {L"先生"}, {L"せんせい"}, {"teacher"}},
                {2147483647, {L"新聞"}, {L"しんぶん"}, {"newspaper"}}});
    WordDatabase& database = Open();
    database.Execute(L"INSERT INTO kanji VALUES (-100, '学者')", {});
    for (const int wordsPerStep : {1, 2, 3, 500}) {
        SCOPED_TRACE(wordsPerStep);
        search::SearchIndexBuild build(database, wordsPerStep);
        while (build.Step()) {
        }
        ASSERT_TRUE(search::SearchIndexIsReady(database));
        EXPECT_EQ(Ids(database, "school"), std::vector<int>({-7}));
        EXPECT_EQ(Ids(database, "tokyo"), std::vector<int>({1}));
        EXPECT_EQ(Ids(database, "sensei"), std::vector<int>({2}));
        EXPECT_EQ(Ids(database, "newspaper"), std::vector<int>({2147483647}));
        EXPECT_EQ(Ids(database, L"学"), std::vector<int>({-7}));
    }
}

// A build stopped half-way (the window closed) leaves an index that is not
// taken for one, in the file and after a new start; a new build mends it.
TEST_F(SearchTest, ABuildStoppedHalfWayLeavesNoReadyIndex)
{
    OpenWithIndex();
    {
        WordDatabase& database = Open();
        search::SearchIndexBuild build(database, 3);
        for (int i = 0; i < 4; ++i) {
            WordDatabase::Transaction step(database);
            ASSERT_TRUE(build.Step());
            step.Commit();
        }
        EXPECT_FALSE(search::SearchIndexIsReady(database));
    }
    WordDatabase& database = Open();
    EXPECT_FALSE(search::SearchIndexIsReady(database));
    search::BuildSearchIndex(database);
    EXPECT_TRUE(search::SearchIndexIsReady(database));
    EXPECT_EQ(Ids(database, "school"), std::vector<int>({1, 23, 3, 2}));
}

// What a build on its own thread tells, waited for by the test.
class BuildEvents {
public:
    search::IndexBuildEvents Events()
    {
        search::IndexBuildEvents events;
        events.progress = [this](double done) { Note([&] { progress.push_back(done); }); };
        events.finished = [this] { Note([&] { ++finished; }); };
        events.failed = [this](const std::string& text, bool) { Note([&] { ++failed, message = text; }); };
        return events;
    }
    std::size_t Steps()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return progress.size();
    }
    // Until the build finished or failed, for a minute at most.
    bool WaitForTheEnd()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return ended.wait_for(lock, std::chrono::minutes(1), [this] { return finished + failed > 0; });
    }

    std::vector<double> progress;
    int finished = 0;
    int failed = 0;
    std::string message;

private:
    template <typename Change>
    void Note(Change change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        change();
        ended.notify_all();
    }

    std::mutex mutex;
    std::condition_variable ended;
};

// The window's own connection writes a view count all through a build on
// another thread (each write waits one short step at most) and reads the
// index once it is told the build finished.
TEST_F(SearchTest, ABuildOnItsOwnThreadLetsTheWindowWriteMeanwhile)
{
    WordDatabase& window = Open();
    BuildEvents told;
    int writes = 0;
    {
        search::BackgroundIndexBuild build(path, told.Events(), 1);
        for (; writes < 200 && told.Steps() < 10; ++writes)
            window.Execute("UPDATE main SET nbview = nbview + 1 WHERE id = 1", {});
        ASSERT_TRUE(told.WaitForTheEnd());
    }
    EXPECT_EQ(told.finished, 1);
    EXPECT_EQ(told.failed, 0);
    EXPECT_EQ(told.progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(told.progress.begin(), told.progress.end()));
    EXPECT_TRUE(search::SearchIndexIsReady(window));
    EXPECT_EQ(Ids(window, "gakkou"), std::vector<int>({1, 2}));
    int views = 0;
    window.ForEachInt("SELECT nbview FROM main WHERE id = 1", [&views](int n) { views = n; });
    EXPECT_EQ(views, writes);
}

// A build that cannot be made (a view where its state table goes) says so
// once and is not tried again; one stopped at once leaves the file usable.
TEST_F(SearchTest, ABuildOnItsOwnThreadTellsItsFailureOnceAndStopsWhenAsked)
{
    Open().Execute("CREATE VIEW search_state AS SELECT 2 AS version, NULL AS max_word_id", {});
    BuildEvents told;
    {
        search::BackgroundIndexBuild build(path, told.Events());
        ASSERT_TRUE(told.WaitForTheEnd());
    }
    EXPECT_EQ(told.failed, 1);
    EXPECT_EQ(told.finished, 0);
    EXPECT_NE(told.message.find("search_state"), std::string::npos) << told.message;

    Open().Execute("DROP VIEW search_state", {});
    BuildEvents stopped;
    { search::BackgroundIndexBuild build(path, stopped.Events(), 1); }
    EXPECT_EQ(stopped.failed, 0);
    WordDatabase& database = Open();
    if (stopped.finished == 0) {
        EXPECT_FALSE(search::SearchIndexIsReady(database));
    }
    search::BuildSearchIndex(database);
    EXPECT_EQ(Ids(database, "gakkou"), std::vector<int>({1, 2}));
}

} // namespace
