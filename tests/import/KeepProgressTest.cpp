// SPDX-License-Identifier: GPL-3.0-or-later
// --keep-progress: each old word's ratings, views and feature rows go to at
// most one new word, deleted words stay deleted, and the saved place follows
// the word, from one dictionary release or format to the next.
// wxSQLite3 before the SQLite C header, whose macros its names clash with.
#include "deck/CommonWords.h"
#include "deck/KeptDecks.h"
#include "search/SearchIndex.h"
#include "search/WordSearch.h"
#include "tests/import/ImportTestSupport.h"

namespace importtest {
namespace {

const char* const oldEdict = "日本 [にほん] /(n) Japan/\n"
                             "猫 [ねこ] /(n) cat/\n"
                             "犬 [いぬ] /(n) dog/\n"
                             "ヽ /(unc) repetition mark in katakana/\n";

// The next release: a word less, a word more, the rest moved, so that no
// word keeps its line number.
const char* const newEdict = "鳥 [とり] /(n) bird/\n"
                             "ヽ /(unc) repetition mark in katakana/\n"
                             "犬 [いぬ] /(n) dog/(n) hound/\n"
                             "日本 [にほん] /(n) Japan/\n";

// Two words with the same written form and reading, told apart by their
// glosses alone.
const char* const twoAra = "あら /(int) (fem) oh/ah/(P)/\n"
                           "あら /(n) (uk) saw-edged perch/\n";

class KeepProgressTest : public testing::Test {
protected:
    // Imports `source` (UTF-8 EDICT, or JMdict XML) into `database`.
    void Import(const std::string& text, const std::string& database, const std::vector<std::string>& options = {})
    {
        const std::string source = folder / "source";
        WriteBytes(source, text.front() == '<' ? text : ToEucJp(text));
        std::vector<std::string> arguments = options;
        arguments.push_back(source);
        arguments.push_back(database);
        result = RunImport(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
    }

    void Update(const std::string& text) { Import(text, newDatabase, {"--keep-progress", oldDatabase}); }

    // Rates the words with this reading whose first gloss contains `gloss`.
    void Rate(const std::string& database, const std::string& reading, int rating, int views,
              const std::string& gloss = "")
    {
        Execute(database, "UPDATE main SET frequency_id = " + std::to_string(rating) +
                              ", nbview = " + std::to_string(views) + " WHERE id IN (" + WordsWith(reading, gloss) + ")");
    }

    static std::string WordsWith(const std::string& reading, const std::string& gloss = "")
    {
        return "SELECT h.main_id FROM hirakata h JOIN english e ON e.main_id = h.main_id WHERE h.hirakata = '" +
               reading + "' AND e.english LIKE '%" + gloss + "%'";
    }

    long long IdOf(const std::string& database, const std::string& reading, const std::string& gloss = "") const
    {
        return std::stoll(Rows(database, WordsWith(reading, gloss)).at(0));
    }

    // What the program does when the learner deletes a word.
    void DeleteAsTheProgramDoes(const std::string& database, long long id, const std::string& kanji,
                                const std::string& kana)
    {
        const std::string word = std::to_string(id);
        Execute(database, "DELETE FROM main WHERE id = " + word + "; DELETE FROM kanji WHERE main_id = " + word +
                              "; DELETE FROM hirakata WHERE main_id = " + word +
                              "; DELETE FROM english WHERE main_id = " + word +
                              "; DELETE FROM category WHERE main_id = " + word +
                              "; INSERT INTO deleted_word (main_id, kanji, hirakata, deleted_at) VALUES (" + word +
                              ", '" + kanji + "', '" + kana + "', 1700000000)");
    }

    ScratchFolder folder;
    const std::string oldDatabase = folder / "old.sqlite";
    const std::string newDatabase = folder / "new.sqlite";
    CommandResult result;
};

TEST_F(KeepProgressTest, EdictWordsAreMatchedByFormsReadingAndClosestGlosses)
{
    Import(oldEdict, oldDatabase);
    Rate(oldDatabase, "にほん", 4, 10);
    Rate(oldDatabase, "いぬ", 3, 1);
    Rate(oldDatabase, "ねこ", 2, 3);
    Rate(oldDatabase, "ヽ", 1, 0);
    Update(newEdict);
    // 犬 gained a gloss: the same form and reading, the closest glosses.
    EXPECT_EQ(ProgressRows(newDatabase), (Texts{"いぬ|dog|3|1", "とり|bird|0|0", "にほん|Japan|4|10",
                                            "ヽ|repetition mark in katakana|1|0"}));
    EXPECT_TRUE(Contains(result.out, "words matched by written form, reading and glosses"));
    EXPECT_TRUE(Contains(result.out, "3 of 4 words found in the new dictionary and carried over (3 of them rated"));
    EXPECT_TRUE(Contains(result.out, "1 word has no match in the new dictionary (1 rated, viewed or reviewed)"));
}

TEST_F(KeepProgressTest, AnUnchangedReimportChangesNoRatingAndNoViewCount)
{
    const std::string edict = ReadBytes(Fixture("edict.utf8"));
    Import(edict, oldDatabase);
    // Every word a rating and a view count of its own.
    Execute(oldDatabase, "UPDATE main SET frequency_id = id % 4 + 1, nbview = id * 7");
    Update(edict);
    EXPECT_EQ(ProgressRows(newDatabase), ProgressRows(oldDatabase));
    EXPECT_TRUE(Contains(result.out, "9 of 9 words found in the new dictionary"));
    EXPECT_TRUE(Contains(result.out, "0 words have no match"));
    EXPECT_TRUE(Contains(result.out, "0 words are ambiguous"));
}

struct SameFormCase {
    const char* name;
    bool rateOh;
    bool ratePerch;
    // The new release; the progress expected there, by reading and gloss.
    const char* next;
    Texts progress;
};

void PrintTo(const SameFormCase& c, std::ostream* out)
{
    *out << c.name;
}

class SameFormAndReadingTest : public KeepProgressTest, public testing::WithParamInterface<SameFormCase> { };

// あら "oh" and あら "saw-edged perch": one rating must never reach both.
TEST_P(SameFormAndReadingTest, EachOldWordReachesAtMostOneNewWord)
{
    const SameFormCase& c = GetParam();
    Import(twoAra, oldDatabase);
    if (c.rateOh)
        Rate(oldDatabase, "あら", 2, 5, "oh");
    if (c.ratePerch)
        Rate(oldDatabase, "あら", 4, 9, "perch");
    Update(c.next);
    EXPECT_EQ(ProgressRows(newDatabase), c.progress);
}

INSTANTIATE_TEST_SUITE_P(
    Ara, SameFormAndReadingTest,
    testing::Values(
        SameFormCase{"RatingOnOneUnchanged", true, false, twoAra,
                     {"あら|(female term or language) oh|2|5", "あら|(usually written using kana alone) saw-edged perch|0|0"}},
        SameFormCase{"RatingsOnBothUnchanged", true, true, twoAra,
                     {"あら|(female term or language) oh|2|5", "あら|(usually written using kana alone) saw-edged perch|4|9"}},
        // The perch's glosses changed, and the words changed places.
        SameFormCase{"RatingsOnBothGlossesChanged", true, true,
                     "あら /(n) (uk) saw-edged perch (Niphon spinosus)/\nあら /(int) (fem) oh/ah/(P)/\n",
                     {"あら|(female term or language) oh|2|5",
                      "あら|(usually written using kana alone) saw-edged perch (Niphon spinosus)|4|9"}},
        // The new release lost the interjection: the perch's rating stays
        // the perch's, and the interjection's goes nowhere.
        SameFormCase{"OneWordGone", true, true, "あら /(n) (uk) saw-edged perch/\n",
                     {"あら|(usually written using kana alone) saw-edged perch|4|9"}}),
    [](const testing::TestParamInfo<SameFormCase>& info) { return info.param.name; });

TEST_F(KeepProgressTest, AnOldWordAsCloseToTwoNewWordsCarriesNothingAndIsNamed)
{
    Import("あら /(n) fish bones/fish/\n", oldDatabase);
    Rate(oldDatabase, "あら", 3, 4);
    Update("あら /(n) fish/\nあら /(n) bones/\n");
    EXPECT_EQ(ProgressRows(newDatabase), (Texts{"あら|bones|0|0", "あら|fish|0|0"}));
    EXPECT_TRUE(Contains(result.out, "1 word is ambiguous and kept nothing"));
    EXPECT_TRUE(Contains(result.out, "1 rated, viewed or reviewed): あら;\n"));
}

// Rule 2 with two new words of the same written forms, readings and
// glosses (two entries of the new release): the old word cannot tell them
// apart, so neither gets its progress, and the summary names it.
TEST_F(KeepProgressTest, AnOldWordWithTheContentOfTwoNewWordsCarriesNothingAndIsNamed)
{
    Import("魚 [さかな] /(n) fish/\n犬 [いぬ] /(n) dog/\n", oldDatabase);
    Rate(oldDatabase, "さかな", 3, 4);
    Rate(oldDatabase, "いぬ", 2, 1);
    Update("魚 [さかな] /(n) fish/EntL1000010X/\n魚 [さかな] /(n) fish/EntL1000020X/\n犬 [いぬ] /(n) dog/EntL1000030X/\n");
    EXPECT_EQ(ProgressRows(newDatabase), (Texts{"いぬ|dog|2|1", "さかな|fish|0|0", "さかな|fish|0|0"}));
    EXPECT_TRUE(Contains(result.out, "1 word is ambiguous and kept nothing")) << result.out;
    EXPECT_TRUE(Contains(result.out, "1 rated, viewed or reviewed): 魚 [さかな];\n")) << result.out;
}

// Two old words that are one new word now (an earlier importer kept 日本
// にほん and 日本 にっぽん apart) give it their progress only when they bring
// the same: the same rating with different view counts is two different
// histories, and the new word takes neither.
TEST_F(KeepProgressTest, OldWordsThatAreOneWordNowWithTheSameRatingButDifferentViewsGiveNothing)
{
    Import("日本 [にほん] /(n) Japan/\n二本 [にっぽん] /(n) Japan/\n", oldDatabase);
    Execute(oldDatabase, "UPDATE kanji SET kanji = '日本'");
    Rate(oldDatabase, "にほん", 3, 8);
    Rate(oldDatabase, "にっぽん", 3, 2);
    Update("日本 [にほん] /(n) Japan/\n日本 [にっぽん] /(n) Japan/\n");
    EXPECT_EQ(Rows(newDatabase, "SELECT frequency_id, nbview FROM main"), (Texts{"0|0"}));
    EXPECT_TRUE(Contains(result.out, "2 words are ambiguous and kept nothing")) << result.out;
    EXPECT_TRUE(Contains(result.out, "2 rated, viewed or reviewed): 日本 [にほん], 日本 [にっぽん];\n")) << result.out;
}

// An earlier importer kept 日本 にほん and 日本 にっぽん apart; now they are
// one word.
TEST_F(KeepProgressTest, OldWordsThatAreOneWordNowGiveItTheProgressOfTheOneThatHasAny)
{
    const char* const twoJapans = "日本 [にほん] /(n) Japan/\n二本 [にっぽん] /(n) Japan/\n";
    const char* const oneJapan = "日本 [にほん] /(n) Japan/\n日本 [にっぽん] /(n) Japan/\n";
    Import(twoJapans, oldDatabase);
    Execute(oldDatabase, "UPDATE kanji SET kanji = '日本'");
    Rate(oldDatabase, "にっぽん", 3, 8);
    Update(oneJapan);
    EXPECT_EQ(Rows(newDatabase, "SELECT frequency_id, nbview FROM main"), (Texts{"3|8"}));
    EXPECT_TRUE(Contains(result.out, "2 of 2 words found in the new dictionary"));

    // Both rated, differently: which one the learner meant is theirs to say.
    Rate(oldDatabase, "にほん", 1, 2);
    Import(oneJapan, newDatabase, {"--force", "--keep-progress", oldDatabase});
    EXPECT_EQ(Rows(newDatabase, "SELECT frequency_id, nbview FROM main"), (Texts{"0|0"}));
    EXPECT_TRUE(Contains(result.out, "2 words are ambiguous and kept nothing"));
    EXPECT_TRUE(Contains(result.out, "2 rated, viewed or reviewed): 日本 [にほん], 日本 [にっぽん];\n"));
}

TEST_F(KeepProgressTest, JmdictWordsAreMatchedByEntryNumberEvenWhenTheirFormsChanged)
{
    const std::string xml = ReadBytes(Fixture("JMdict_e.xml"));
    Import(xml, oldDatabase);
    Rate(oldDatabase, "いく", 3, 7);
    Rate(oldDatabase, "めいはく", 2, 1);
    // The new release spells 明白 differently and drops ヽ.
    std::string next = Replace(xml, "<keb>明白</keb>", "<keb>明々白々</keb>");
    next = Replace(next, "<reb>めいはく</reb>", "<reb>めいめいはくはく</reb>");
    next = Replace(next, "<ent_seq>1000000</ent_seq>", "<ent_seq>1000001</ent_seq>");
    next = Replace(next, "<reb>ヽ</reb>", "<reb>ゝ</reb>");
    Update(next);
    EXPECT_EQ(Rows(newDatabase, "SELECT id, frequency_id, nbview FROM main WHERE id < 2000000 ORDER BY id"),
              (Texts{"1000001|0|0", "1000220|2|1", "1000420|0|0", "1578850|3|7"}));
    EXPECT_TRUE(Contains(result.out, "words matched by entry number"));
    EXPECT_TRUE(Contains(result.out, "5 of 6 words found in the new dictionary and carried over (2 of them rated"));
    EXPECT_TRUE(Contains(result.out, "1 word has no match"));
}

TEST_F(KeepProgressTest, FromEdictToJmdictTheOldWordWithTheClosestGlossesWins)
{
    // Old EDICT has 行く twice, with different glosses, so one word per
    // reading; JMdict has one word with both readings, which the word with
    // the closer glosses takes.
    Import("行く [いく] /(v5k-s) to go/to move/\n行く [ゆく] /(v5k-s) to go (literary)/\n明白 [めいはく] /(adj-na) obvious/\n",
           oldDatabase);
    Rate(oldDatabase, "いく", 1, 1);
    Rate(oldDatabase, "ゆく", 4, 2);
    Import(ReadBytes(Fixture("JMdict_e.xml")), newDatabase, {"--keep-progress", oldDatabase});
    EXPECT_EQ(Rows(newDatabase, "SELECT id, frequency_id, nbview FROM main WHERE frequency_id > 0"),
              (Texts{"1578850|1|1"}));
    EXPECT_TRUE(Contains(result.out, "2 of 3 words found"));
    EXPECT_TRUE(Contains(result.out, "1 word has no match in the new dictionary (1 rated"));
}

TEST_F(KeepProgressTest, AWordTheLearnerDeletedStaysDeletedAcrossAnUpdate)
{
    Import(oldEdict, oldDatabase);
    DeleteAsTheProgramDoes(oldDatabase, IdOf(oldDatabase, "にほん"), "日本", "にほん");
    Update(newEdict);
    EXPECT_EQ(Rows(newDatabase, "SELECT count(*) FROM hirakata WHERE hirakata = 'にほん'"), (Texts{"0"}));
    for (const char* table : {"kanji", "english", "category"})
        EXPECT_EQ(Rows(newDatabase, std::string("SELECT count(*) FROM ") + table + " WHERE main_id = 4"), (Texts{"0"}))
            << table;
    // The record goes along under the id the word had in the new file.
    EXPECT_EQ(Rows(newDatabase, "SELECT main_id, kanji, hirakata, deleted_at FROM deleted_word"),
              (Texts{"4|日本|にほん|1700000000"}));
    EXPECT_EQ(Rows(newDatabase, "SELECT id FROM main ORDER BY id"), (Texts{"1", "2", "3"}));
    EXPECT_TRUE(Contains(result.out, "1 deleted word stays deleted"));

    // And once more, onto the updated file.
    Import(newEdict, oldDatabase, {"--force", "--keep-progress", newDatabase});
    EXPECT_EQ(Rows(oldDatabase, "SELECT count(*) FROM hirakata WHERE hirakata = 'にほん'"), (Texts{"0"}));
}

TEST_F(KeepProgressTest, AJmdictWordDeletedStaysDeletedByEntryNumber)
{
    const std::string xml = ReadBytes(Fixture("JMdict_e.xml"));
    Import(xml, oldDatabase);
    DeleteAsTheProgramDoes(oldDatabase, 1000220, "明白", "めいはく");
    Update(Replace(xml, "<keb>明白</keb>", "<keb>明々白々</keb>"));
    EXPECT_EQ(Rows(newDatabase, "SELECT count(*) FROM main WHERE id = 1000220"), (Texts{"0"}));
    EXPECT_EQ(Rows(newDatabase, "SELECT main_id FROM deleted_word"), (Texts{"1000220"}));
}

TEST_F(KeepProgressTest, TheSavedPlaceFollowsTheWordToItsNewId)
{
    Import(oldEdict, oldDatabase);
    Execute(oldDatabase,
            "UPDATE pref SET pref = 0 WHERE id = 1; UPDATE pref SET pref = 1 WHERE id = 2;"
            "UPDATE quitstate SET quitstate = 5 WHERE id = 1; UPDATE quitstate SET quitstate = 42 WHERE id = 2;"
            "UPDATE quitstate SET quitstate = 2 WHERE id = 3; UPDATE quitstate SET quitstate = 1 WHERE id = 5;"
            "UPDATE quitstate SET quitstate = " + std::to_string(IdOf(oldDatabase, "いぬ")) + " WHERE id = 4");
    Update(newEdict);
    EXPECT_EQ(Rows(newDatabase, "SELECT id, pref FROM pref ORDER BY id"), (Texts{"1|0", "2|1"}));
    // 犬 was word 3 and is word 3 again by chance; 日本 moves from 1 to 4.
    EXPECT_EQ(Rows(newDatabase, "SELECT id, quitstate FROM quitstate ORDER BY id"),
              (Texts{"1|5", "2|42", "3|2", "4|" + std::to_string(IdOf(newDatabase, "いぬ")), "5|1"}));
    EXPECT_TRUE(Contains(result.out, "the saved place: the same deck and the same word"));

    Execute(oldDatabase, "UPDATE quitstate SET quitstate = " + std::to_string(IdOf(oldDatabase, "にほん")) +
                             " WHERE id = 4");
    Import(newEdict, newDatabase, {"--force", "--keep-progress", oldDatabase});
    EXPECT_EQ(Rows(newDatabase, "SELECT quitstate FROM quitstate WHERE id = 4"), (Texts{"4"}));

    // A saved word without a match is no saved word: its old id may be
    // another word now.
    Execute(oldDatabase, "UPDATE quitstate SET quitstate = " + std::to_string(IdOf(oldDatabase, "ねこ")) +
                             " WHERE id = 4");
    Import(newEdict, newDatabase, {"--force", "--keep-progress", oldDatabase});
    EXPECT_EQ(Rows(newDatabase, "SELECT id, quitstate FROM quitstate WHERE id >= 4 ORDER BY id"),
              (Texts{"4|0", "5|0"}));
    EXPECT_TRUE(Contains(result.out, "the word on display has no match"));
}

TEST_F(KeepProgressTest, CarriesTheFeatureTablesWithTheWords)
{
    Import(oldEdict, oldDatabase);
    const std::string dog = std::to_string(IdOf(oldDatabase, "いぬ"));
    const std::string japan = std::to_string(IdOf(oldDatabase, "にほん"));
    const std::string cat = std::to_string(IdOf(oldDatabase, "ねこ"));
    Execute(oldDatabase,
            "INSERT INTO setting (name, value) VALUES ('recall.hide_answer', '1'), ('deck.common_only', '1');"
            "INSERT INTO review_log (id, main_id, reviewed_at, grade, elapsed_days) VALUES (1, " + japan +
                ", 1700000000, 3, 0.5), (2, " + cat + ", 1700000100, 1, 2), (3, " + dog + ", 1700000200, 4, 1.25);"
            "INSERT INTO memory_state (main_id, stability, difficulty, due, last_review, reps, lapses) VALUES (" +
                japan + ", 3.5, 5.25, 1700086400, 1700000000, 1, 0), (" + cat + ", 1, 7, 1700003600, 1700000100, 2, 1)");
    Update(newEdict);
    const std::string newJapan = std::to_string(IdOf(newDatabase, "にほん"));
    const std::string newDog = std::to_string(IdOf(newDatabase, "いぬ"));
    EXPECT_EQ(Rows(newDatabase, "SELECT name, value FROM setting ORDER BY name"),
              (Texts{"deck.common_only|1", "recall.hide_answer|1"}));
    // 猫 is gone, and its rows with it.
    EXPECT_EQ(Rows(newDatabase, "SELECT id, main_id, reviewed_at, grade, elapsed_days FROM review_log ORDER BY id"),
              (Texts{"1|" + newJapan + "|1700000000|3|0.5", "3|" + newDog + "|1700000200|4|1.25"}));
    EXPECT_EQ(Rows(newDatabase, "SELECT * FROM memory_state"),
              (Texts{newJapan + "|3.5|5.25|1700086400|1700000000|1|0"}));
    EXPECT_TRUE(Contains(result.out, "5 rows of reviews, memory states and settings carried over, 2 of words "
                                     "without a match left out"));
}

TEST_F(KeepProgressTest, UpdatesADatabaseInPlace)
{
    Import(oldEdict, oldDatabase);
    Rate(oldDatabase, "いぬ", 3, 1);
    Import(newEdict, oldDatabase, {"--force", "--keep-progress", oldDatabase});
    EXPECT_EQ(ProgressRows(oldDatabase), (Texts{"いぬ|dog|3|1", "とり|bird|0|0", "にほん|Japan|0|0",
                                            "ヽ|repetition mark in katakana|0|0"}));
}

// The update is a new file: it has the index of its own words, built by
// the importer, and not the old file's.
TEST_F(KeepProgressTest, AnUpdateHasTheSearchIndexOfTheNewWords)
{
    Import(oldEdict, oldDatabase);
    Import(newEdict, oldDatabase, {"--force", "--keep-progress", oldDatabase});
    WordDatabase db;
    db.Open(wxString::FromUTF8(oldDatabase));
    EXPECT_TRUE(search::SearchIndexIsReady(db));
    EXPECT_FALSE(search::FindWords(db, "bird").empty());
    EXPECT_FALSE(search::FindWords(db, "tori").empty());
    EXPECT_TRUE(search::FindWords(db, "cat").empty());
}

TEST_F(KeepProgressTest, AnOldFileThatIsNoWordDatabaseStopsTheImportBeforeAnythingIsWritten)
{
    const std::string source = folder / "edict";
    WriteBytes(source, ToEucJp(newEdict));
    const std::string notADatabase = folder / "notes.txt";
    WriteBytes(notADatabase, "just some notes\n");
    const std::string otherDatabase = folder / "other.sqlite";
    Execute(otherDatabase, "CREATE TABLE t (x)");
    for (const std::string& old : {notADatabase, otherDatabase, folder / "missing.sqlite"}) {
        const CommandResult failed = RunImport({"--keep-progress", old, source, newDatabase});
        EXPECT_EQ(failed.status, 1) << old;
        EXPECT_TRUE(Contains(failed.err, old + ": ")) << old;
    }
    EXPECT_EQ(folder.Files(), (Texts{"edict", "notes.txt", "other.sqlite"}));
}

// Every deck of a new file, kept ready by the importer, is what its
// described statement selects, in each order and narrowing; in an update
// too, where the learner's deletions are carried into the new words.
void ExpectKeptDecksAsDescribed(const std::string& path)
{
    WordDatabase db;
    db.Open(wxString::FromUTF8(path));
    std::vector<wxString> codes;
    db.ForEachText("SELECT DISTINCT category FROM category", [&codes](const wxString& code) { codes.push_back(code); });
    ASSERT_GE(codes.size(), 3u);
    for (const wxString& code : codes) {
        for (const DeckDefinition& deck : {CategoryDeck(code, false), RatingFilterDeck(0, code, false)}) {
            for (const CommonWordChoice choice : {CommonWordChoice{}, CommonWordChoice{true, false},
                                                  CommonWordChoice{false, true}, CommonWordChoice{true, true}}) {
                const wxString query = WithCommonWords(deck, choice).query;
                SCOPED_TRACE(query.utf8_string());
                std::vector<Deck::WordId> described;
                db.ForEachInt(query, [&described](int id) { described.push_back(static_cast<Deck::WordId>(id)); });
                EXPECT_EQ(ReadKeptDeck(db, {code, deck.nounOnly, choice.commonOnly, choice.frequencyOrder}),
                          described);
            }
        }
    }
}

TEST_F(KeepProgressTest, TheDecksKeptReadyInANewFileAndAnUpdateAreTheDescribedOnes)
{
    const std::string edict = ReadBytes(Fixture("edict.utf8"));
    Import(edict, oldDatabase);
    ExpectKeptDecksAsDescribed(oldDatabase);
    DeleteAsTheProgramDoes(oldDatabase, IdOf(oldDatabase, "ディーエヌエス"), "ＤＮＳ", "ディーエヌエス");
    Update(edict);
    ExpectKeptDecksAsDescribed(newDatabase);
    EXPECT_EQ(Rows(newDatabase, "SELECT count(*) FROM deleted_word"), (Texts{"1"}));
}

} // namespace
} // namespace importtest

