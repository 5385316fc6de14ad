// SPDX-License-Identifier: GPL-3.0-or-later
// Recall mode: when the card on display hides its answer, and the two
// settings kept across starts.
#include "recall/RecallMode.h"
#include "store/FeatureSettings.h"
#include "store/Schema.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Whether an answer is hidden is settled when CardShown is called, not when the setting changes.
// Reveal reports whether it uncovered anything, so it returns true once for a hidden card.
TEST(RecallMode, AnswerHiddenOnlyForNewCardsWhileHideAnswerIsOn)
{
    recall::RecallMode mode;
    mode.CardShown();
    EXPECT_FALSE(mode.AnswerHidden()) << "off: every card whole";
    EXPECT_TRUE(mode.RatingAllowed());
    EXPECT_FALSE(mode.Reveal()) << "nothing to reveal";

    mode.SetHideAnswer(true);
    EXPECT_FALSE(mode.AnswerHidden()) << "the card on display stays whole";
    // Stands for the next card, the first one shown with the setting on. Rating stays barred until
    // its answer is revealed.
    mode.CardShown();
    EXPECT_TRUE(mode.AnswerHidden());
    EXPECT_FALSE(mode.RatingAllowed());
    EXPECT_TRUE(mode.Reveal());
    EXPECT_FALSE(mode.AnswerHidden());
    EXPECT_TRUE(mode.RatingAllowed());
    EXPECT_FALSE(mode.Reveal()) << "revealed once";
}

// Switching off acts at once, unlike switching on, which waits for the next card. Otherwise the
// card on display would still bar rating.
TEST(RecallMode, SwitchingOffShowsTheHiddenAnswer)
{
    recall::RecallMode mode;
    mode.SetHideAnswer(true);
    mode.CardShown();
    mode.SetHideAnswer(false);
    EXPECT_FALSE(mode.AnswerHidden());
    EXPECT_TRUE(mode.RatingAllowed());
}

TEST(RecallMode, NoCardHidesNothing)
{
    recall::RecallMode mode;
    mode.SetHideAnswer(true);
    mode.CardShown();
    // Must clear the hidden state that CardShown has just set, although the setting stays on.
    mode.NoCard();
    EXPECT_FALSE(mode.AnswerHidden());
}

// A test first calls MakeFile, then Open. Calling Open again stands for a new start of the program
// on the same file.
class RecallSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-recall-");
    }
    void TearDown() override
    {
        // The database object goes before its file, since Windows does not normally let an open
        // file be deleted.
        db.reset();
        RemoveScratchDatabase(path);
    }
    // Writes the file through wxSQLite3Database directly. Without feature tables it gets just the
    // word tables, pref and quitstate, so there is no setting table.
    void MakeFile(bool withFeatureTables)
    {
        wxSQLite3Database file;
        file.Open(path);
        if (withFeatureTables)
            CreateWordSchema(file);
        else
            file.ExecuteUpdate(
                "CREATE TABLE main (id INTEGER PRIMARY KEY, frequency_id INTEGER, nbview INTEGER);"
                "CREATE TABLE kanji (main_id INTEGER, kanji TEXT); CREATE TABLE hirakata (main_id INTEGER, hirakata TEXT);"
                "CREATE TABLE english (main_id INTEGER, english TEXT); CREATE TABLE category (main_id INTEGER, category TEXT);"
                "CREATE TABLE pref (id INTEGER PRIMARY KEY, pref INTEGER); CREATE TABLE quitstate (id INTEGER PRIMARY KEY, quitstate INTEGER);"
                "INSERT INTO pref VALUES (1, 0), (2, 0); INSERT INTO quitstate VALUES (1, 0), (2, 0);");
        file.Close();
    }
    // The assignment destroys the earlier WordDatabase before the file is opened again, so a
    // reference from an earlier call must not be used after this one.
    WordDatabase& Open()
    {
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        return *db;
    }

    wxString path;
    std::unique_ptr<WordDatabase> db;
};

TEST_F(RecallSettingsTest, KeptAcrossStarts)
{
    MakeFile(true);
    {
        // This mode ends with the block, and the one below starts anew, so the values found there
        // can come only from the file.
        recall::RecallMode mode;
        recall::LoadRecallSettings(Open(), mode);
        EXPECT_FALSE(mode.HidesAnswers());
        EXPECT_EQ(mode.Direction(), recall::RecallDirection::japaneseToEnglish);
        mode.SetHideAnswer(true);
        mode.SetDirection(recall::RecallDirection::englishToJapanese);
        recall::SaveRecallSettings(*db, mode);
    }
    recall::RecallMode next;
    recall::LoadRecallSettings(Open(), next);
    EXPECT_TRUE(next.HidesAnswers());
    EXPECT_EQ(next.Direction(), recall::RecallDirection::englishToJapanese);
    // Pins the stored texts too: a round trip alone would still pass if saving and loading both
    // changed their wording, while files saved earlier would no longer be understood.
    EXPECT_EQ(ReadSetting(*db, "recall.hide_answer"), wxString("1"));
    EXPECT_EQ(ReadSetting(*db, "recall.direction"), wxString("english-japanese"));
}

TEST_F(RecallSettingsTest, OlderFileReadsDefaultsUntouchedAndGetsTheTablesWhenSaving)
{
    MakeFile(false);
    recall::RecallMode mode;
    recall::LoadRecallSettings(Open(), mode);
    EXPECT_FALSE(mode.HidesAnswers());
    EXPECT_FALSE(db->HasTable("setting")) << "reading changed the file";
    mode.SetHideAnswer(true);
    recall::SaveRecallSettings(*db, mode);
    // Asked of the connection that saved, without opening the file again.
    EXPECT_TRUE(db->HasFeatureTables());
    recall::RecallMode next;
    recall::LoadRecallSettings(Open(), next);
    EXPECT_TRUE(next.HidesAnswers());
}

TEST_F(RecallSettingsTest, UnknownValuesReadAsTheDefaults)
{
    MakeFile(true);
    // Saving writes "1" for on, so "yes" is an unknown value and counts as off.
    WriteSetting(Open(), "recall.hide_answer", "yes");
    WriteSetting(*db, "recall.direction", "sideways");
    recall::RecallMode mode;
    // Both settings start away from their defaults, so loading has to reset them. With a fresh
    // mode the test would pass even if unknown values were simply skipped.
    mode.SetHideAnswer(true);
    mode.SetDirection(recall::RecallDirection::englishToJapanese);
    recall::LoadRecallSettings(*db, mode);
    EXPECT_FALSE(mode.HidesAnswers());
    EXPECT_EQ(mode.Direction(), recall::RecallDirection::japaneseToEnglish);
}

} // namespace
