// SPDX-License-Identifier: GPL-3.0-or-later
// Importing an EDICT file in EUC-JP, as Debian ships it: every table of the
// new database, the grouping of lines into words and the report of bad lines.
// wxSQLite3 before the SQLite C header, whose macros its names clash with.
#include "search/SearchIndex.h"
#include "search/WordSearch.h"
#include "store/WordId.h"
#include "tests/import/ImportTestSupport.h"

#include <algorithm>
#include <functional>

namespace importtest {
namespace {

class EdictImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A byte sequence that EUC-JP does not have spoils line 17 alone.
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
              (Texts{"1|0|0", "2|0|0", "3|0|0", "4|0|0", "5|0|0", "6|0|0", "7|0|0", "8|0|0", "9|0|0"}));
}

TEST_F(EdictImportTest, LinesWithTheSameGlossesSharingAFormOrReadingAreOneWordCommonFormsFirst)
{
    // Lines 3, 4 and 6 share their reading, lines 5 and 7 and lines 10 and
    // 12 their written form; the (P) of lines 4, 5 and 12 puts their forms
    // and readings first. The two あら differ in their glosses: two words.
    EXPECT_EQ(Rows("SELECT main_id, kanji FROM kanji ORDER BY main_id, rowid"),
              (Texts{"2|締め切り", "2|〆切", "2|締切", "3|行く", "4|ＤＮＳ", "5|日本", "6|一寸"}));
    EXPECT_EQ(Rows("SELECT main_id, hirakata FROM hirakata ORDER BY main_id, rowid"),
              (Texts{"1|ヽ", "2|しめきり", "3|いく", "3|ゆく", "4|ディーエヌエス", "5|にほん", "5|にっぽん", "6|ちょっと",
                     "7|いい", "8|あら", "9|あら"}));
    EXPECT_TRUE(Contains(result.out, "9 words (3 of them joined from several lines, 2 with several readings)"));
}

TEST_F(EdictImportTest, GlossesAreOneRowEachWithReadableNotesInPlaceOfTags)
{
    EXPECT_EQ(Rows("SELECT main_id, english FROM english ORDER BY main_id, rowid"),
              (Texts{"1|repetition mark in katakana", "2|deadline", "2|closing", "2|cut-off", "3|to go", "3|to move",
                     "3|(usually written using kana alone) to die", "4|(computing) DNS", "4|Domain Name System",
                     "5|Japan", "6|(usually written using kana alone) (one's) a little", "7|good",
                     "7|(archaic) sufficient", "8|(female term or language) oh", "8|ah",
                     "9|(usually written using kana alone) saw-edged perch"}));
}

TEST_F(EdictImportTest, CodesOutsideTheCategoryListGoToTheNearestAndAreKeptBeside)
{
    // Word 2 gains &adj-no; from its third line; ヽ's &unc; names no class,
    // so the word goes to the general noun deck.
    EXPECT_EQ(Rows("SELECT main_id, category FROM category ORDER BY main_id, rowid"),
              (Texts{"1|&n;", "2|&n;", "2|&adj-no;", "3|&v5k-s;", "3|&vi;", "4|&n;", "5|&n;", "6|&adv;", "6|&int;",
                     "7|&adj-i;", "8|&int;", "9|&n;"}));
    EXPECT_EQ(Rows("SELECT main_id, original, category FROM category_original ORDER BY main_id"),
              (Texts{"1|&unc;|&n;", "7|&adj-ix;|&adj-i;"}));
    EXPECT_TRUE(Contains(result.out, "Codes outside the category list: &adj-ix; to &adj-i; (1), &unc; to &n; (1)."));
}

TEST_F(EdictImportTest, WordsMarkedPAreCommon)
{
    EXPECT_EQ(Rows("SELECT main_id, rank, tags FROM priority ORDER BY main_id"),
              (Texts{"2|50|P", "3|50|P", "5|50|P", "7|50|P", "8|50|P"}));
    EXPECT_TRUE(Contains(result.out, "Common words (with a priority mark): 5."));
}

TEST_F(EdictImportTest, HasTheFixedRowsAndTheIndexesOfTheSchema)
{
    EXPECT_EQ(Rows("SELECT id, pref FROM pref ORDER BY id"), (Texts{"1|1", "2|0"}));
    EXPECT_EQ(Rows("SELECT id, quitstate FROM quitstate ORDER BY id"), (Texts{"1|0", "2|0", "3|0", "4|0", "5|0"}));
    EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
              (Texts{"category_by_code", "category_by_word", "english_by_word", "hirakata_by_word", "kanji_by_word",
                     "kanji_meaning_by_literal", "kanji_reading_by_literal", "main_by_rating",
                     "memory_state_by_due", "priority_by_rank", "review_log_by_grade", "review_log_by_word",
                     "sync_event_by_word", "word_rank_by_rank"}));
    EXPECT_EQ(Rows("SELECT format, ids FROM dictionary_source"), (Texts{"EDICT|line"}));
}

// Built by the importer, with the program's own code: the first search in
// the new file waits for nothing. The file keeps the rollback journal.
TEST_F(EdictImportTest, TheNewFileHasItsSearchIndexReady)
{
    EXPECT_EQ(Rows("PRAGMA journal_mode"), (Texts{"delete"}));
    WordDatabase db;
    db.Open(wxString::FromUTF8(database));
    EXPECT_TRUE(search::SearchIndexIsReady(db));
    const std::vector<std::string> japan = Rows("SELECT main_id FROM english WHERE english = 'Japan'");
    ASSERT_EQ(japan.size(), 1u);
    for (const char* query : {"nihon", "Japan", "\u65e5\u672c"}) {
        SCOPED_TRACE(query);
        const std::vector<search::SearchHit> hits = search::FindWords(db, wxString::FromUTF8(query));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(std::to_string(SignedWordId(hits[0].wordId)), japan[0]);
    }
}

// The importer writes the full-text table on a connection of its own and
// copies its shadow tables into the file: the same rows as the program's
// build in the file itself, which SQLite's own check of the table passes.
// Enough words for three steps of the build (20,000 words each), so that
// the table holds several runs of glosses.
TEST(EdictImport, TheFullTextTableWrittenBesideTheBuildIsTheOneBuiltInTheFile)
{
    ScratchFolder folder;
    std::string text;
    for (int line = 0; line < 45000; ++line) {
        const std::string n = std::to_string(line);
        text += "\xe8\xaa\x9e" + n + " [\xe3\x81\x94" + n + "] /(n) word " + n + " of " + std::to_string(line % 97) +
                "/sense " + std::to_string(line % 13) + "/\n";
    }
    WriteBytes(folder / "edict", text);
    const std::string imported = folder / "imported.sqlite";
    const CommandResult result = RunImport({"--ipadic=", "--kanjidic=", "--wordnet=", folder / "edict", imported});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string rebuilt = folder / "rebuilt.sqlite";
    WriteBytes(rebuilt, ReadBytes(imported));
    {
        WordDatabase db;
        db.Open(wxString::FromUTF8(rebuilt));
        search::BuildSearchIndex(db);
    }
    for (const char* sql : {"SELECT id, hex(block) FROM search_gloss_data ORDER BY id",
                            "SELECT segid, hex(term), pgno FROM search_gloss_idx ORDER BY segid, term",
                            "SELECT k, v FROM search_gloss_config ORDER BY k",
                            "SELECT kind, key, sortkey FROM search_form ORDER BY kind, key, sortkey"}) {
        SCOPED_TRACE(sql);
        const std::vector<std::string> rows = Rows(imported, sql);
        EXPECT_FALSE(rows.empty());
        EXPECT_EQ(rows, Rows(rebuilt, sql));
    }
    EXPECT_GT(Rows(imported, "SELECT id FROM search_gloss_data").size(), 3u) << "segments of several runs";
    Execute(imported, "INSERT INTO search_gloss (search_gloss, rank) VALUES ('integrity-check', 0)");
    WordDatabase db;
    db.Open(wxString::FromUTF8(imported));
    ASSERT_TRUE(search::SearchIndexIsReady(db));
    // A gloss, and a reading in the last of search_form's runs of rows.
    for (const char* query : {"word 44321", "\xe3\x81\x94" "44321"}) {
        SCOPED_TRACE(query);
        const std::vector<search::SearchHit> hits = search::FindWords(db, wxString::FromUTF8(query));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(SignedWordId(hits[0].wordId), 44322);
    }
}

TEST_F(EdictImportTest, ReportsEachBadLineWithItsNumberAndGoesOn)
{
    EXPECT_TRUE(Contains(result.err, edict + ":9: no gloss; skipped"));
    EXPECT_TRUE(Contains(result.err, edict + ":11: the reading in [...] is not closed"));
    EXPECT_TRUE(Contains(result.err, edict + ":17: not valid EUC-JP text; skipped"));
    EXPECT_TRUE(Contains(result.out, "), 3 skipped"));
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

TEST(EdictImport, ALineWithANulByteIsSkippedAndNamed)
{
    ScratchFolder folder;
    WriteBytes(folder / "edict", ToEucJp(std::string("日本 [にほん] /(n) Japan/\n語 [ご] /(n) wo\0rd/\n行く [いく] /(v5k-s) to go/\n", 85)));
    const CommandResult result = RunImport({folder / "edict", folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Contains(result.err, folder / "edict" + ":2: a NUL byte at byte 18 of the line; skipped"));
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT english FROM english ORDER BY main_id"), (Texts{"Japan", "to go"}));
}

// Past what a word may hold, a line is refused with its reason, and the
// lines around it import.
struct OversizedEdict {
    const char* name;
    std::function<std::string()> lines;
    const char* message;
};

class EdictOversizedTest : public testing::TestWithParam<OversizedEdict> { };

TEST_P(EdictOversizedTest, RefusesTheLineAndReadsTheRest)
{
    ScratchFolder folder;
    WriteBytes(folder / "edict", "日本 [にほん] /(n) Japan/\n" + GetParam().lines() + "行く [いく] /(v5k-s) to go/\n");
    const CommandResult result = RunImport({folder / "edict", folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Contains(result.err, folder / "edict" + GetParam().message));
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT english FROM english WHERE english IN ('Japan', 'to go') ORDER BY main_id"),
              (Texts{"Japan", "to go"}));
}

std::string Repeated(const std::string& part, int times, const char* separator)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += (i == 0 ? "" : separator) + part + std::to_string(i);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EdictOversizedTest,
    testing::Values(
        OversizedEdict{"ManyForms", [] { return Repeated("語", 40000, ";") + " [ご] /word/\n"; },
                       ":2: more than 1000 written forms; skipped"},
        OversizedEdict{"ManyReadings", [] { return "語 [" + Repeated("ご", 2000, ";") + "] /word/\n"; },
                       ":2: more than 1000 readings; skipped"},
        OversizedEdict{"ManyGlosses", [] { return "語 [ご] /" + Repeated("word", 2000, "/") + "/\n"; },
                       ":2: more than 1000 glosses (2000); skipped"},
        OversizedEdict{"LongGloss", [] { return "語 [ご] /" + std::string(70000, 'w') + "/\n"; },
                       ":2: a gloss of 70000 bytes (at most 65536); skipped"},
        // Lines that share the reading and the glosses are one word.
        OversizedEdict{"ManyLinesOfOneWord",
                       [] {
                           std::string lines;
                           for (int i = 0; i < 1005; ++i)
                               lines += "語" + std::to_string(i) + " [ご] /word/\n";
                           return lines;
                       },
                       ":1002: the word of line 2 would hold more than 1000 written forms with this line; skipped"}),
    [](const testing::TestParamInfo<OversizedEdict>& info) { return info.param.name; });

TEST(EdictImport, ReadsUtf8AndGzipToo)
{
    ScratchFolder folder;
    const std::string source = folder / "edict.gz";
    WriteBytes(source, Gzip(ReadBytes(Fixture("edict.utf8"))));
    const CommandResult result = RunImport({source, folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT kanji FROM kanji WHERE main_id = 2 ORDER BY rowid"),
              (Texts{"締め切り", "〆切", "締切"}));
}

TEST(EdictImport, Edict2EntryNumbersBecomeTheIds)
{
    ScratchFolder folder;
    const std::string source = folder / "edict2";
    WriteBytes(source,
               ToEucJp("明白;明々白々 [めいはく] /(adj-na,n) obvious/EntL1000220X/\n"
                       "往く;行く(P);逝く [ゆく;いく(P)] /(v5k-s,vi) to go/EntL1578850X/\n"));
    const CommandResult result = RunImport({source, folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT id FROM main ORDER BY id"), (Texts{"1000220", "1578850"}));
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT ids FROM dictionary_source"), (Texts{"entry"}));
    // The forms marked (P) one by one come first, and make the word common.
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT kanji FROM kanji WHERE main_id = 1578850 ORDER BY rowid"),
              (Texts{"行く", "往く", "逝く"}));
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT hirakata FROM hirakata WHERE main_id = 1578850 ORDER BY rowid"),
              (Texts{"いく", "ゆく"}));
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT main_id, rank FROM priority"), (Texts{"1578850|50"}));
}

} // namespace
} // namespace importtest

namespace importtest {
namespace {

// The same file in each encoding an EDICT comes in reads as the same words;
// a UTF-8 byte-order mark leaves the notes line a notes line.
struct EncodedEdict {
    const char* name;
    std::function<std::string(const std::string& utf8)> encode;
};

class EdictEncodingTest : public testing::TestWithParam<EncodedEdict> { };

TEST_P(EdictEncodingTest, ReadsTheSameWords)
{
    ScratchFolder folder;
    WriteBytes(folder / "edict", GetParam().encode(ReadBytes(Fixture("edict.utf8"))));
    const CommandResult result = RunImport({folder / "edict", folder / "dict.sqlite"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT main_id, hirakata FROM hirakata ORDER BY main_id, rowid"),
              (Texts{"1|ヽ", "2|しめきり", "3|いく", "3|ゆく", "4|ディーエヌエス", "5|にほん", "5|にっぽん", "6|ちょっと",
                     "7|いい", "8|あら", "9|あら"}));
    EXPECT_EQ(Rows(folder / "dict.sqlite", "SELECT english FROM english WHERE main_id = 1"),
              (Texts{"repetition mark in katakana"}));
    EXPECT_TRUE(Contains(result.out, "9 words (3 of them joined from several lines, 2 with several readings), 2 skipped"));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EdictEncodingTest,
    testing::Values(EncodedEdict{"EucJp", [](const std::string& text) { return ToEucJp(text); }},
                    EncodedEdict{"Utf8", [](const std::string& text) { return text; }},
                    EncodedEdict{"Utf8WithByteOrderMark", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
                    EncodedEdict{"ShiftJis", [](const std::string& text) { return ToEncoding(text, "SHIFT_JIS"); }},
                    EncodedEdict{"ShiftJisGzip",
                                 [](const std::string& text) { return Gzip(ToEncoding(text, "SHIFT_JIS")); }}),
    [](const testing::TestParamInfo<EncodedEdict>& info) { return info.param.name; });

} // namespace
} // namespace importtest
