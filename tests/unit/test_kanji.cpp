// SPDX-License-Identifier: GPL-3.0-or-later
// kanji/: a word's kanji read from the kanji tables, their lines on the
// card and in the window, the words that hold a kanji, and decks narrowed
// to a grade or level.
#include "kanji/KanjiDetails.h"
#include "kanji/KanjiLimit.h"
#include "kanji/KanjiLines.h"
#include "tests/support/FixtureWord.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScratchDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Ids = std::vector<Deck::WordId>;
using kanji::KanjiLimit;

// The figures of KANJIDIC2 (tests/import/fixtures/kanjidic2_small.xml)
// for 郵, 便, 上 and 丂 (which has no grade, level or frequency).
const char* const kanjiRows =
    "INSERT INTO kanji_character VALUES ('郵', 11, 6, 2, 917, 163), ('便', 9, 4, 3, 729, 9),"
    " ('上', 3, 1, 4, 35, 1), ('丂', 2, 0, 0, 0, 1);"
    "INSERT INTO kanji_meaning VALUES ('郵', 0, 'mail'), ('郵', 1, 'stagecoach stop'), ('便', 1, 'facility'),"
    " ('便', 0, 'convenience'), ('上', 0, 'above');"
    "INSERT INTO kanji_reading VALUES ('郵', 'on', 0, 'ユウ'), ('便', 'kun', 0, 'たよ.り'), ('便', 'on', 1, 'ビン'),"
    " ('便', 'on', 0, 'ベン'), ('上', 'kun', 0, 'うえ'), ('上', 'kun', 1, 'あ.げる'), ('上', 'on', 0, 'ジョウ');";

class KanjiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-kanji-");
        WriteFixtureDatabase(path, {
            {1, {L"上"}, {L"うえ"}, {L"above"}, {L"&n;"}},
            {2, {L"郵便"}, {L"ゆうびん"}, {L"mail"}, {L"&n;"}},
            {3, {L"便"}, {L"たより"}, {L"letter"}, {L"&n;"}},
            {4, {}, {L"うえ"}, {L"top"}, {L"&n;"}},           // kana alone
            {5, {L"丂"}, {L"こう"}, {L"breath"}, {L"&n;"}},    // no grade or level
            {6, {L"未知"}, {L"みち"}, {L"unknown"}, {L"&n;"}}, // kanji the table lacks
            {7, {L"上々"}, {L"じょうじょう"}, {L"superb"}, {L"&n;"}}, // the iteration mark is no kanji
            {8, {L"ゆうびん", L"郵便"}, {L"ゆうびん"}, {L"post"}, {L"&n;"}}, // its first form in kana
            {9, {L"便上", L"上"}, {L"びんじょう"}, {L"taking a ride"}, {L"&n;"}},
        });
        db.Open(path);
        db.EnsureFeatureTables();
        for (const wxString& statement : wxSplit(wxString::FromUTF8(kanjiRows), ';'))
            if (!statement.empty())
                db.Execute(statement);
        db.Execute("INSERT INTO word_rank (main_id, rank) VALUES (9, 1), (3, 2), (2, 3)");
    }
    void TearDown() override
    {
        database.reset();
        RemoveScratchDatabase(path);
    }

    wxString path;
    std::unique_ptr<WordDatabase> database = std::make_unique<WordDatabase>();
    WordDatabase& db = *database;
};

TEST_F(KanjiTest, NarrowingKeepsTheWordsWhoseFirstFormsKanjiAreWithinTheLimitInDeckOrder)
{
    const Ids deck{5, 3, 1, 2, 4, 6, 7, 8, 9, 3};
    struct Case {
        KanjiLimit limit;
        Ids kept;
    };
    const KanjiLimit::Kind grade = KanjiLimit::Kind::grade, level = KanjiLimit::Kind::level;
    const Case cases[] = {
        {{}, deck},
        {{grade, 1}, {1, 4, 7, 8}},
        {{grade, 3}, {1, 4, 7, 8}},
        {{grade, 4}, {3, 1, 4, 7, 8, 9, 3}},
        {{grade, 6}, {3, 1, 2, 4, 7, 8, 9, 3}},
        {{level, 4}, {1, 4, 7, 8}},
        {{level, 3}, {3, 1, 4, 7, 8, 9, 3}},
        {{level, 2}, {3, 1, 2, 4, 7, 8, 9, 3}},
        {{level, 1}, {3, 1, 2, 4, 7, 8, 9, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kanji::LimitLabel(c.limit).ToStdString());
        EXPECT_EQ(kanji::NarrowToLimit(db, deck, c.limit), c.kept);
        // The same from the words' kanji kept for later decks.
        EXPECT_EQ(kanji::WordKanjiIndex(kanji::ReadHardestKanji(db)).Narrow(deck, c.limit), c.kept);
    }
}

// The words' kanji as the narrowing reads them, "id|grade|level" each, once
// the file has its kept row (else nothing: the fallback would answer).
std::vector<wxString> KeptWordKanji(WordDatabase& db)
{
    int keptRows = 0;
    db.ForEachRow("SELECT count(*) FROM word_kanji_level", {}, [&](const SqlRow& row) { keptRows = row.Int(0); });
    std::vector<wxString> words;
    if (keptRows != 1)
        return words;
    for (const kanji::HardestKanji& word : kanji::ReadWordKanji(db))
        words.push_back(wxString::Format("%u|%d|%d", word.id, word.grade, word.level));
    return words;
}

TEST_F(KanjiTest, TheKeptWordsKanjiAreEachFirstFormsHardestInIdOrder)
{
    kanji::WriteWordKanjiLevels(db);
    // From the KANJIDIC2 figures above: 上 grade 1 level 4, 便 4 and 3, 郵 6
    // and 2; 丂 and a kanji the table lacks beyond every grade and without
    // a level; no row for a first form in kana (4, 8).
    const std::vector<wxString> expected{"1|1|4", "2|6|2", "3|4|3", "5|99|0", "6|99|0", "7|1|4", "9|4|3"};
    EXPECT_EQ(KeptWordKanji(db), expected);
    // Written again (a second import into the same file): the same rows.
    kanji::WriteWordKanjiLevels(db);
    EXPECT_EQ(KeptWordKanji(db), expected);
}

TEST_F(KanjiTest, EveryWordOfAFileOfManyHasItsKeptKanjiInIdOrderANegativeIdFirst)
{
    // Ids 350 down to 100 with 上, 便 and 郵 in turn, the forms written
    // after the fixture's and against the ids' order: the records come
    // back in id order all the same. A negative id (stored signed, read
    // back as a large unsigned one) comes first.
    struct Form {
        const char* kanji;
        int grade, level;
    };
    const Form forms[] = {{"上", 1, 4}, {"便", 4, 3}, {"郵", 6, 2}};
    {
        WordDatabase::Transaction change(db);
        for (int id = 350; id >= 100; --id)
            db.Execute("INSERT INTO kanji (main_id, kanji) VALUES (?1, ?2)",
                       {static_cast<long long>(id), wxString::FromUTF8(forms[id % 3].kanji)});
        db.Execute(L"INSERT INTO kanji (main_id, kanji) VALUES (-7, '便')", {});
        change.Commit();
    }
    kanji::WriteWordKanjiLevels(db);
    std::vector<wxString> expected{"4294967289|4|3", "1|1|4", "2|6|2", "3|4|3", "5|99|0", "6|99|0", "7|1|4", "9|4|3"};
    for (int id = 100; id <= 350; ++id)
        expected.push_back(wxString::Format("%d|%d|%d", id, forms[id % 3].grade, forms[id % 3].level));
    EXPECT_EQ(KeptWordKanji(db), expected);
}

TEST_F(KanjiTest, NarrowingGivesTheSameDeckWithTheKeptKanjiWithoutThemAndInAFileMadeBeforeThem)
{
    const Ids deck{5, 3, 1, 2, 4, 6, 7, 8, 9, 3};
    const KanjiLimit::Kind grade = KanjiLimit::Kind::grade, level = KanjiLimit::Kind::level;
    const KanjiLimit limits[] = {{grade, 1}, {grade, 4}, {grade, 6}, {level, 4}, {level, 3}, {level, 1}};
    // The fixture's file as EnsureFeatureTables leaves it: the table empty.
    std::vector<Ids> computed;
    for (const KanjiLimit& limit : limits)
        computed.push_back(kanji::NarrowToLimit(db, deck, limit));
    struct Case {
        const char* name;
        const char* change;
    };
    const Case cases[] = {
        {"the kept kanji", ""},
        {"a file made before the table", "DROP TABLE word_kanji_level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kanji::WriteWordKanjiLevels(*database);
        if (*c.change != 0)
            database->Execute(c.change);
        // Opened again: a file's tables are known as they stood at Open().
        database = std::make_unique<WordDatabase>();
        database->Open(path);
        for (std::size_t i = 0; i < std::size(limits); ++i) {
            SCOPED_TRACE(kanji::LimitLabel(limits[i]).ToStdString());
            EXPECT_EQ(kanji::NarrowToLimit(*database, deck, limits[i]), computed[i]);
            EXPECT_EQ(kanji::WordKanjiIndex(kanji::ReadWordKanji(*database)).Narrow(deck, limits[i]), computed[i]);
        }
        database->EnsureFeatureTables();
    }
}

TEST_F(KanjiTest, NarrowingReadsTheKeptKanjiWhenTheFileHasThem)
{
    kanji::WriteWordKanjiLevels(db);
    // A written form changed behind the kept kanji shows which was read:
    // kept, 郵便 is grade 6; from the forms, 上 is grade 1.
    db.Execute(L"UPDATE kanji SET kanji = '上' WHERE main_id = 2");
    EXPECT_EQ(kanji::NarrowToLimit(db, {1, 2, 3}, {KanjiLimit::Kind::grade, 1}), (Ids{1}));
    // Without the kept row, the written forms again.
    db.Execute("DELETE FROM word_kanji_level");
    EXPECT_EQ(kanji::NarrowToLimit(db, {1, 2, 3}, {KanjiLimit::Kind::grade, 1}), (Ids{1, 2}));
}

TEST_F(KanjiTest, AFileWithoutKanjiRowsHasNoDetailsAndNoWordWithKanjiPassesALimit)
{
    db.Execute("DELETE FROM kanji_character");
    EXPECT_FALSE(kanji::HasKanjiTables(db));
    EXPECT_FALSE(kanji::ReadKanji(db, L"郵").has_value());
    EXPECT_TRUE(kanji::KanjiOfForm(db, L"郵便").empty());
    EXPECT_EQ(kanji::NarrowToLimit(db, {1, 4, 8}, {KanjiLimit::Kind::level, 1}), (Ids{4, 8}));
}

TEST_F(KanjiTest, TheDetailsOfAFormsKanjiComeOnceEachInOrderWithReadingsAndMeaningsInTheFilesOrder)
{
    const std::vector<kanji::KanjiDetails> shown = kanji::KanjiOfForm(db, L"郵便、郵と未知");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(kanji::DetailsText(shown[0]), L"mail, stagecoach stop; ユウ; 11 strokes, grade 6, JLPT level 2, "
                                            L"frequency 917");
    EXPECT_EQ(kanji::DetailsText(shown[1]), wxString(L"convenience, facility; ベン\u3001ビン; たよ.り; 9 strokes, grade 4, "
                                            L"JLPT level 3, frequency 729"));
    EXPECT_EQ(shown[0].radical, 163);
    // Without grade, level and frequency those parts are left out.
    EXPECT_EQ(kanji::DetailsText(*kanji::ReadKanji(db, L"丂")), L"2 strokes");
}

TEST_F(KanjiTest, TheCardLinesAreEmptyWithoutKanjiAndEachKanjiIsALinkToItsWindow)
{
    EXPECT_EQ(kanji::KanjiLinesHtml({}), wxString());
    const wxString html = kanji::KanjiLinesHtml(kanji::KanjiOfForm(db, L"郵便"));
    // 37109 = U+90F5 (郵), 20415 = U+4FBF (便).
    EXPECT_NE(html.Find(L"<a href=\"kanji:37109\"><font size=\"7\">郵</font></a>"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(L"<a href=\"kanji:20415\"><font size=\"7\">便</font></a>"), wxNOT_FOUND) << html;
    EXPECT_LT(html.Find(L"郵"), html.Find(L"便"));
    struct Link {
        const char* href;
        const wchar_t* kanji;
    };
    for (const Link& link : {Link{"kanji:37109", L"郵"}, Link{"kanji:12354", L""} /* あ */, Link{"kanji:", L""},
                             Link{"kanji:x", L""}, Link{"kanji:99999999999", L""}, Link{"http://127.0.0.1/", L""}}) {
        SCOPED_TRACE(link.href);
        EXPECT_EQ(kanji::KanjiOfLink(link.href), wxString(link.kanji));
    }
}

TEST_F(KanjiTest, AKanjisWordsComeMostFrequentFirstThenByIdWithoutRank)
{
    EXPECT_EQ(kanji::WordsWithKanji(db, L"便"), (Ids{9, 3, 2, 8}));
    EXPECT_EQ(kanji::WordsWithKanji(db, L"上"), (Ids{9, 1, 7}));
    EXPECT_EQ(kanji::WordLine(db, 2), L"郵便 [ゆうびん]  mail");
}

TEST(KanjiLimitSetting, EachChoiceReadsBackAndAnythingElseIsNone)
{
    for (const KanjiLimit& limit : kanji::LimitChoices())
        EXPECT_EQ(kanji::LimitOfSetting(kanji::LimitSetting(limit)), limit);
    EXPECT_EQ(kanji::LimitChoices().size(), 11u);
    for (const char* text : {"", "grade:7", "level:0", "grade:", "garbage"})
        EXPECT_EQ(kanji::LimitOfSetting(text), KanjiLimit{}) << text;
}

} // namespace
