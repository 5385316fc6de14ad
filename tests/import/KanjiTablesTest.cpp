// SPDX-License-Identifier: GPL-3.0-or-later
// The kanji tables: KANJIDIC2 read with its readings, meanings and figures,
// written by the import, and carried by --keep-progress when no kanji file
// comes with the new dictionary.
#include "kanji/KanjiLimit.h"
#include "tests/import/ImportTestSupport.h"
#include "tools/import/DictionaryWord.h"
#include "tools/import/Kanjidic.h"

#include <string>

namespace importtest {
namespace {

using dictimport::KanjiEntry;

struct ExpectedKanji {
    char32_t literal;
    int grade, frequency, jlpt, strokes, radical;
    Texts meanings, on, kun;
};

// Written out from the fixture by hand (the values are KANJIDIC2's own).
const ExpectedKanji expectedKanji[] = {
    // The first stroke count is the accepted one; French left out.
    {U'郵', 6, 917, 2, 11, 163, {"mail", "stagecoach stop"}, {"ユウ"}, {}},
    // Two on readings; the name reading (nanori) is no kun reading.
    {U'便', 4, 729, 3, 9, 9, {"convenience", "facility", "excrement", "feces", "letter", "chance"}, {"ベン", "ビン"},
     {"たよ.り"}},
    // The okurigana mark and the suffix mark kept; the classical radical,
    // not Nelson's.
    {U'上', 1, 35, 4, 3, 1, {"above", "up"}, {"ジョウ", "ショウ"}, {"うえ", "-うえ", "あ.げる"}},
    // No grade, frequency or level.
    {U'丂', 0, 0, 0, 2, 1, {"obstruction of breath (qi) as it seeks release", "variant of other characters"}, {"コウ"},
     {"さまた.げられる"}},
};

TEST(KanjiTables, ReadsEachKanjisReadingsMeaningsAndFigures)
{
    ScratchFolder folder;
    const std::string xml = ReadBytes(Fixture("kanjidic2_small.xml"));
    WriteBytes(folder / "kanjidic2.xml.gz", Gzip(xml));
    const std::vector<KanjiEntry> kanji = dictimport::ReadKanjidic(folder / "kanjidic2.xml.gz");
    ASSERT_EQ(kanji.size(), std::size(expectedKanji));
    for (std::size_t i = 0; i < kanji.size(); ++i) {
        const ExpectedKanji& expected = expectedKanji[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(kanji[i].literal, expected.literal);
        EXPECT_EQ(kanji[i].grade, expected.grade);
        EXPECT_EQ(kanji[i].frequency, expected.frequency);
        EXPECT_EQ(kanji[i].jlpt, expected.jlpt);
        EXPECT_EQ(kanji[i].strokes, expected.strokes);
        EXPECT_EQ(kanji[i].radical, expected.radical);
        EXPECT_EQ(kanji[i].meanings, expected.meanings);
        EXPECT_EQ(kanji[i].onReadings, expected.on);
        EXPECT_EQ(kanji[i].kunReadings, expected.kun);
    }
}

TEST(KanjiTables, ATruncatedFileIsAnError)
{
    ScratchFolder folder;
    const std::string xml = ReadBytes(Fixture("kanjidic2_small.xml"));
    // Cut inside the second character's meanings, and inside a tag.
    for (const std::size_t cut : {xml.find("facility"), xml.find("<rad_value") + 4}) {
        SCOPED_TRACE(cut);
        WriteBytes(folder / "cut.xml", xml.substr(0, cut));
        EXPECT_THROW(dictimport::ReadKanjidic(folder / "cut.xml"), dictimport::ImportError);
    }
}

class KanjiImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(source, "郵便 [ゆうびん] /(n) mail/(P)/\n上 [うえ] /(n) above/(P)/\n");
    }
    CommandResult Import(const std::vector<std::string>& options, const std::string& out)
    {
        std::vector<std::string> arguments = options;
        arguments.push_back(source);
        arguments.push_back(out);
        return RunImport(arguments);
    }
    ScratchFolder folder;
    std::string source = folder / "edict";
    std::string kanjidic = Fixture("kanjidic2_small.xml");
};

TEST_F(KanjiImportTest, TheImportWritesTheKanjiTablesAndSaysSo)
{
    const std::string out = folder / "out.sqlite";
    const CommandResult result = Import({"--kanjidic", kanjidic}, out);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Rows(out, "SELECT literal, strokes, grade, jlpt, frequency, radical FROM kanji_character ORDER BY "
                        "frequency"),
              (Texts{"丂|2|0|0|0|1", "上|3|1|4|35|1", "便|9|4|3|729|9", "郵|11|6|2|917|163"}));
    EXPECT_EQ(Rows(out, "SELECT kind, reading FROM kanji_reading WHERE literal = '上' ORDER BY kind DESC, position"),
              (Texts{"on|ジョウ", "on|ショウ", "kun|うえ", "kun|-うえ", "kun|あ.げる"}));
    EXPECT_EQ(Rows(out, "SELECT meaning FROM kanji_meaning WHERE literal = '郵' ORDER BY position"),
              (Texts{"mail", "stagecoach stop"}));
    EXPECT_TRUE(Contains(result.out, "Kanji details from " + kanjidic + ": 4 kanji, 12 meanings, 11 readings."));
}

// Each word's first written form beside its kept hardest kanji
// ("form|grade|level"), in the order kept; nothing when the file lacks the
// kept row (the narrowing would read the forms).
Texts KeptWordKanji(const std::string& file)
{
    if (Rows(file, "SELECT count(*) FROM word_kanji_level WHERE id = 1") != Texts{"1"})
        return {};
    WordDatabase db;
    db.Open(wxString::FromUTF8(file), WordDatabase::OpenMode::readOnly);
    Texts words;
    for (const kanji::HardestKanji& word : kanji::ReadWordKanji(db)) {
        const Texts form =
            Rows(file, "SELECT kanji FROM kanji WHERE main_id = " + std::to_string(word.id) + " ORDER BY rowid LIMIT 1");
        words.push_back((form.empty() ? std::string() : form[0]) + "|" + std::to_string(word.grade) + "|" +
                        std::to_string(word.level));
    }
    return words;
}

TEST_F(KanjiImportTest, TheImportKeepsEachWordsHardestKanjiInIdOrder)
{
    WriteBytes(source, "郵便 [ゆうびん] /(n) mail/(P)/\n上 [うえ] /(n) above/(P)/\nうえ /(n) top/\n"
                       "丂 [こう] /(n) breath/\n未知 [みち] /(n) unknown/\n便上;上 [びんじょう] /(n) ride/\n");
    const std::string out = folder / "out.sqlite";
    const CommandResult result = Import({"--kanjidic", kanjidic}, out);
    ASSERT_EQ(result.status, 0) << result.err;
    // From the kanji's KANJIDIC2 figures above: the highest grade and the
    // lowest level of a form; 99 and 0 for a kanji without them (丂) or
    // one the file lacks (未知); the word in kana has no record.
    EXPECT_EQ(KeptWordKanji(out), (Texts{"郵便|6|2", "上|1|4", "丂|99|0", "未知|99|0", "便上|4|3"}));
}

TEST_F(KanjiImportTest, KeepingProgressKeepsTheOldKanjiUnlessANewFileIsGiven)
{
    const std::string old = folder / "old.sqlite";
    ASSERT_EQ(Import({"--kanjidic", kanjidic}, old).status, 0);
    Execute(old, "UPDATE kanji_character SET strokes = 99 WHERE literal = '郵'");
    // The words' kept kanji are made anew from the tables the new file
    // gets, not carried from the old file's rows (which say grade 1).
    Execute(old, "UPDATE kanji_character SET grade = 3 WHERE literal = '上'");
    struct Case {
        const char* name;
        std::vector<std::string> options;
        Texts strokes;
        std::string from;
        Texts wordKanji;
    };
    const Case cases[] = {
        {"no kanji file: the old tables", {"--kanjidic", ""}, {"99"}, "Kanji details from " + old,
         {"郵便|6|2", "上|3|4"}},
        {"a missing kanji file: the old tables", {"--kanjidic", folder / "none.xml"}, {"99"},
         "Kanji details from " + old, {"郵便|6|2", "上|3|4"}},
        {"a new kanji file: its tables", {"--kanjidic", kanjidic}, {"11"}, "Kanji details from " + kanjidic,
         {"郵便|6|2", "上|1|4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--force", "--keep-progress", old});
        const std::string out = folder / "new.sqlite";
        const CommandResult result = Import(options, out);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Rows(out, "SELECT strokes FROM kanji_character WHERE literal = '郵'"), c.strokes);
        EXPECT_EQ(Rows(out, "SELECT count(*) FROM kanji_reading"), Texts{"11"});
        EXPECT_TRUE(Contains(result.out, c.from));
        EXPECT_EQ(KeptWordKanji(out), c.wordKanji);
    }
    // Neither a kanji file nor an old file with kanji: empty tables, and
    // nothing said.
    const CommandResult bare = Import({"--force", "--kanjidic", ""}, folder / "bare.sqlite");
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(Rows(folder / "bare.sqlite", "SELECT count(*) FROM kanji_character"), Texts{"0"});
    EXPECT_FALSE(Contains(bare.out, "Kanji details"));
}

} // namespace
} // namespace importtest
