// SPDX-License-Identifier: GPL-3.0-or-later
// Grades in the database: what a grade writes, taking it back byte for byte,
// the deck of due and new words, and the day's limit of new words.
#include "review/GradeTips.h"
#include "review/ReviewDeck.h"
#include "review/ReviewStore.h"
#include "store/Schema.h"
#include "tests/support/TestName.h"
#include "tests/support/OlderFile.h"
#include "tests/support/ReadOnlyFile.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace review;

const char* const olderSchema = wordTablesBeforeFeatures;

constexpr std::time_t day = 24 * 60 * 60;

class ReviewStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-review-");
        // Ten in the morning, local time, of an ordinary day.
        morning = StartOfLocalDay(LocalDay(1760000000)) + 10 * 60 * 60;
    }
    void TearDown() override
    {
        db.reset();
        RemoveScratchDatabase(path);
    }

    // Words 1 to count with ratings 0.
    WordDatabase& Open(const char* schema, int count)
    {
        {
            wxSQLite3Database file;
            file.Open(path);
            file.ExecuteUpdate(schema);
            for (int id = 1; id <= count; ++id)
                file.ExecuteUpdate(wxString::Format("INSERT INTO main (id, frequency_id) VALUES (%d, 0)", id));
            file.Close();
        }
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        return *db;
    }

    wxString Rows(const wxString& table)
    {
        wxString dump;
        if (!db->HasTable(table))
            return "(no table)";
        db->ForEachRow("SELECT * FROM " + table + " ORDER BY 1", {}, [&](const SqlRow& row) {
            for (int c = 0; c < row.ColumnCount(); ++c)
                dump << (row.IsNull(c) ? wxString("NULL") : row.Text(c)) << "|";
            dump << "\n";
        });
        return dump;
    }
    wxString Everything() { return Rows("main") + Rows("memory_state") + Rows("review_log"); }

    wxInitializer wx;
    wxString path;
    std::unique_ptr<WordDatabase> db;
    std::time_t morning = 0;
};

TEST_F(ReviewStoreTest, AGradeRatesLogsAndSchedulesTheWordInOneChange)
{
    WordDatabase& store = Open(wordDatabaseSchema, 2);
    const std::optional<GradeRecord> record = RecordGrade(store, 1, gradeGood, morning);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->previousState, std::nullopt);
    EXPECT_EQ(std::get<long long>(record->previousFrequencyId), 0);

    EXPECT_EQ(Rows("main"), "1|3|0|\n2|0|0|\n") << "the rating statement of the buttons";
    EXPECT_EQ(Rows("review_log"), wxString::Format("%lld|1|%lld|3|0.0|\n", record->logRowId,
                                                   static_cast<long long>(morning)));
    const std::optional<StoredMemoryState> state = ReadMemoryState(store, 1);
    ASSERT_TRUE(state);
    EXPECT_NEAR(state->memory.stability, 3.173, 1e-9);
    EXPECT_NEAR(state->memory.difficulty, 5.282434, 1e-6);
    // Three days, due from the start of the third day after today.
    EXPECT_EQ(state->due, StartOfLocalDay(LocalDay(morning) + 3));
    EXPECT_EQ(state->lastReview, morning);
    EXPECT_EQ(state->reps, 1);
}

TEST_F(ReviewStoreTest, ALaterGradeCountsTheDaysSinceTheLastAndALapse)
{
    WordDatabase& store = Open(wordDatabaseSchema, 1);
    RecordGrade(store, 1, gradeGood, morning);
    // Late in the evening three days later is still three whole days.
    const std::optional<GradeRecord> again = RecordGrade(store, 1, gradeAgain, morning + 3 * day + 11 * 60 * 60);
    ASSERT_TRUE(again && again->previousState);
    EXPECT_NEAR(again->newState.memory.stability, 1.055561, 1e-6);
    EXPECT_NEAR(again->newState.memory.difficulty, 6.796933, 1e-6);
    EXPECT_EQ(again->newState.reps, 2);
    EXPECT_EQ(again->newState.lapses, 1);
    int elapsed = -1;
    store.ForEachRow("SELECT elapsed_days FROM review_log WHERE id = ?1", {again->logRowId},
                     [&elapsed](const SqlRow& row) { elapsed = row.Int(0); });
    EXPECT_EQ(elapsed, 3);
}

// A lapse is forgetting: only Again counts one. Hard is a recall, late
// but right, and leaves the count as it was; a new word's first grade has
// nothing to lapse from.
TEST_F(ReviewStoreTest, OnlyAgainCountsALapse)
{
    const StoredMemoryState reviewed{{3.0, 5.0}, 0, morning, 3, 2};
    const std::time_t now = morning + 4 * day;
    const struct {
        int grade;
        int lapsesAfterReviewed;
    } cases[] = {{gradeAgain, 3}, {gradeHard, 2}, {gradeGood, 2}, {gradeEasy, 2}};
    for (const auto& c : cases) {
        const StoredMemoryState after = StateAfterGrade(reviewed, c.grade, now);
        EXPECT_EQ(after.lapses, c.lapsesAfterReviewed) << "grade " << c.grade;
        EXPECT_EQ(after.reps, 4) << "grade " << c.grade;
        EXPECT_EQ(StateAfterGrade(std::nullopt, c.grade, now).lapses, 0) << "first grade " << c.grade;
    }

    // The same through the store: Hard on a word reviewed before.
    WordDatabase& store = Open(wordDatabaseSchema, 1);
    RecordGrade(store, 1, gradeGood, morning);
    const std::optional<GradeRecord> hard = RecordGrade(store, 1, gradeHard, morning + 3 * day);
    ASSERT_TRUE(hard && hard->previousState);
    EXPECT_EQ(hard->newState.lapses, 0);
    EXPECT_EQ(hard->newState.reps, 2);
    ASSERT_TRUE(ReadMemoryState(store, 1));
    EXPECT_EQ(ReadMemoryState(store, 1)->lapses, 0);
}

TEST_F(ReviewStoreTest, UndoPutsEveryRowBackAsItWas)
{
    WordDatabase& store = Open(wordDatabaseSchema, 2);
    store.Execute("UPDATE main SET frequency_id = 4 WHERE id = 2", {});
    RecordGrade(store, 2, gradeHard, morning);
    const wxString beforeSecond = Everything();
    const std::optional<GradeRecord> second = RecordGrade(store, 2, gradeEasy, morning + 2 * day);
    const wxString beforeThird = Everything();
    const std::optional<GradeRecord> third = RecordGrade(store, 2, gradeAgain, morning + 9 * day);
    ASSERT_TRUE(second && third);

    UndoGrade(store, *third);
    EXPECT_EQ(Everything(), beforeThird);
    UndoGrade(store, *second);
    EXPECT_EQ(Everything(), beforeSecond);
}

TEST_F(ReviewStoreTest, UndoOfAFirstGradeLeavesTheWordNewWithItsOldRating)
{
    WordDatabase& store = Open(wordDatabaseSchema, 1);
    store.Execute("UPDATE main SET frequency_id = 2 WHERE id = 1", {});
    const wxString before = Everything();
    const std::optional<GradeRecord> record = RecordGrade(store, 1, gradeEasy, morning);
    ASSERT_TRUE(record);
    UndoGrade(store, *record);
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(ReadMemoryState(store, 1), std::nullopt);
}

// Files of other programs may number words below zero; the program keeps
// ids unsigned, so -5 reaches the store as 2^32 - 5.
TEST_F(ReviewStoreTest, AWordWithANegativeIdIsGradedAndUngradedUnderThatId)
{
    WordDatabase& store = Open(wordDatabaseSchema, 1);
    store.Execute("INSERT INTO main (id, frequency_id) VALUES (-5, 2)", {});
    const wxString before = Everything();
    const WordId minusFive = 4294967291u;
    const std::optional<GradeRecord> record = RecordGrade(store, minusFive, gradeGood, morning);
    ASSERT_TRUE(record);
    EXPECT_EQ(Rows("main"), "-5|3|0|\n1|0|0|\n");
    EXPECT_EQ(Rows("review_log"), wxString::Format("%lld|-5|%lld|3|0.0|\n", record->logRowId,
                                                   static_cast<long long>(morning)));
    EXPECT_TRUE(ReadMemoryState(store, minusFive));
    UndoGrade(store, *record);
    EXPECT_EQ(Everything(), before);
}

TEST_F(ReviewStoreTest, AWordNotInTheDatabaseIsNotGraded)
{
    WordDatabase& store = Open(wordDatabaseSchema, 1);
    EXPECT_EQ(RecordGrade(store, 99, gradeGood, morning), std::nullopt);
    EXPECT_EQ(Rows("review_log"), "");
    EXPECT_EQ(Rows("memory_state"), "");
}

TEST_F(ReviewStoreTest, AnOlderFileIsReadAsAllNewAndGetsTheTablesAtTheFirstGrade)
{
    WordDatabase& store = Open(olderSchema, 3);
    EXPECT_EQ(ReadMemoryState(store, 1), std::nullopt);
    EXPECT_EQ(BuildReviewDeck(store, morning, 2, {3, 1, 2}).ids, (std::vector<WordId>{3, 1}));
    EXPECT_FALSE(store.HasFeatureTables()) << "reading changed the file";

    ASSERT_TRUE(RecordGrade(store, 1, gradeGood, morning));
    EXPECT_TRUE(store.HasFeatureTables());
    EXPECT_TRUE(ReadMemoryState(store, 1));
}

TEST_F(ReviewStoreTest, AReadOnlyFileSaysWhyAGradeCannotBeKept)
{
    Open(olderSchema, 1);
    db.reset();
    const ReadOnlyFile readOnly(path.utf8_string());
    if (!readOnly.Holds())
        GTEST_SKIP() << "the file cannot be made read-only here";
    db = std::make_unique<WordDatabase>();
    db->Open(path);
    try {
        RecordGrade(*db, 1, gradeGood, morning);
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_NE(e.Message().Find("read-only"), wxNOT_FOUND) << e.Message();
    }
    EXPECT_EQ(Rows("main"), "1|0|0|\n");
}

TEST_F(ReviewStoreTest, TheDeckHoldsDueWordsMostOverdueFirstThenNewWordsInTheSourceOrder)
{
    WordDatabase& store = Open(wordDatabaseSchema, 8);
    // Word 5 is due in two days (Hard, a day more than Again), word 2 in
    // three, word 7 in sixteen.
    RecordGrade(store, 7, gradeEasy, morning);
    RecordGrade(store, 2, gradeGood, morning);
    RecordGrade(store, 5, gradeHard, morning);
    const std::vector<WordId> source = {8, 7, 6, 5, 4, 3, 2, 1};

    // Today nothing is due; three new words were started, so 20 - 3 remain.
    ReviewDeck today = BuildReviewDeck(store, morning + 60, 20, source);
    EXPECT_EQ(today.ids, (std::vector<WordId>{8, 6, 4, 3, 1}));
    EXPECT_EQ(today.counts.due, 0);
    EXPECT_EQ(today.counts.newLeft, 17);
    EXPECT_EQ(today.newWords, 5);

    // Four days on, words 5 and 2 are due, 5 the longer; the limit of two
    // new words takes the first two of the source.
    const std::time_t later = morning + 4 * day;
    ReviewDeck deck = BuildReviewDeck(store, later, 2, source);
    EXPECT_EQ(deck.ids, (std::vector<WordId>{5, 2, 8, 6}));
    EXPECT_EQ(deck.counts.due, 2);
    EXPECT_EQ(deck.counts.newLeft, 2);

    // Grading a new word uses up one of the day's new words.
    RecordGrade(store, 8, gradeGood, later);
    EXPECT_EQ(BuildReviewDeck(store, later, 2, source).ids, (std::vector<WordId>{5, 2, 6}));
    EXPECT_EQ(CountReviews(store, later, 2).newLeft, 1);
    // Grading a due word moves it out of the due words, as the model says.
    RecordGrade(store, 5, gradeGood, later);
    EXPECT_EQ(DueWords(store, later), (std::vector<WordId>{2}));
    EXPECT_EQ(CountReviews(store, later, 2).due, 1);
    // A limit already used up leaves no new words; a zero limit the same.
    EXPECT_EQ(BuildReviewDeck(store, later, 1, source).ids, (std::vector<WordId>{2}));
    EXPECT_EQ(BuildReviewDeck(store, later, 0, source).counts.newLeft, 0);
}

TEST_F(ReviewStoreTest, TheDecksDueWordsAreThoseOfDueWordsInItsOrder)
{
    // Ties of due, negative and huge ids, a word due later, impossible
    // states (a text due, a zero stability): one pass gives what the
    // statement of DueWords selects and orders, and the new words skip
    // every word under review, the impossible ones aside.
    WordDatabase& store = Open(wordDatabaseSchema, 0);
    const long long now = static_cast<long long>(morning);
    struct Row {
        long long id;
        long long due;
        const char* stability;
    };
    for (const Row& row : {Row{5, now - day, "2.0"}, Row{-3, now - day, "2.0"}, Row{2000000000, now - 2 * day, "2.0"},
                           Row{7, now, "2.0"}, Row{8, now + day, "2.0"}, Row{9, now - 3 * day, "0"},
                           Row{1, now - day, "2.0"}}) {
        store.Execute("INSERT INTO memory_state (main_id, stability, difficulty, due, last_review) VALUES"
                      " (?1, CAST(?2 AS REAL), 5, ?3, ?4)",
                      {row.id, wxString(row.stability), row.due, now - 10 * day});
    }
    store.Execute("INSERT INTO memory_state (main_id, stability, difficulty, due, last_review) VALUES"
                  " (10, 2.0, 5, 'soon', 1)",
                  {});
    const std::vector<WordId> due = DueWords(store, morning);
    ASSERT_EQ(due, (std::vector<WordId>{2000000000, static_cast<WordId>(-3), 1, 5, 7}));
    const ReviewDeck deck = BuildReviewDeck(store, morning, 20, {1, 8, 9, 10, 11, static_cast<WordId>(-3)});
    EXPECT_EQ(deck.ids, (std::vector<WordId>{2000000000, static_cast<WordId>(-3), 1, 5, 7, 9, 10, 11}));
    EXPECT_EQ(deck.counts.due, 5);
}

TEST_F(ReviewStoreTest, AWordTwiceInTheSourceComesOnce)
{
    WordDatabase& store = Open(wordDatabaseSchema, 3);
    EXPECT_EQ(BuildReviewDeck(store, morning, 20, {1, 1, 2, 2, 3}).ids, (std::vector<WordId>{1, 2, 3}));
}

TEST_F(ReviewStoreTest, TheIntervalsOfTheFourGradesFollowTheWordsState)
{
    WordDatabase& store = Open(wordDatabaseSchema, 1);
    // Again and Hard both round to 1 day; Hard is kept a day longer.
    EXPECT_EQ(NextIntervals(std::nullopt, morning), (std::array<int, 4>{1, 2, 3, 16}));
    RecordGrade(store, 1, gradeGood, morning);
    // Three days later: the figures of "Good, then Good after 3 days" and
    // its neighbours from the model table.
    const std::array<int, 4> days = NextIntervals(ReadMemoryState(store, 1), morning + 3 * day);
    EXPECT_EQ(days[2], 11);
    EXPECT_LT(days[1], days[2]);
    EXPECT_GT(days[3], days[2]);
}

struct Review {
    int grade;
    int elapsedDays; // since the review before; ignored for the first
};

struct IntervalCase {
    const char* name;
    std::vector<Review> reviews; // none: a new word
    int daysLater;               // from the last review to the one the tips are for
    std::array<int, 4> intervalDays;
};

// The four intervals in order, from tests/reference/fsrs5_reference.py
// (INTERVAL_CASES): FSRS-5 with its default weights, then Hard at least
// Again + 1, Good at least Hard + 1, Easy at least Good + 1, up to 36500.
const IntervalCase intervalCases[] = {
    {"a new word", {}, 0, {1, 2, 3, 16}},
    {"Good, then 3 days later", {{3, 0}}, 3, {1, 5, 11, 26}},
    {"Good, then the same day", {{3, 0}}, 0, {2, 3, 4, 7}},
    {"Again, then the same day", {{1, 0}}, 0, {1, 2, 3, 4}},
    {"Good, Good after 3, then ten years later", {{3, 0}, {3, 3}}, 3650, {8, 85, 331, 969}},
    {"Easy, nine Easy the same day, then the same day",
     {{4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}},
     0,
     {17837, 29899, 36500, 36500}},
    {"Easy, ten Easy the same day, then the same day",
     {{4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}},
     0,
     {18288, 30654, 36500, 36500}},
};

// gtest names a failing case by its name, not by its bytes.
void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

class IntervalsTest : public ReviewStoreTest, public ::testing::WithParamInterface<IntervalCase> {};

// What the tips offer is what each grade then writes: the word's due day is
// the tip's interval after today, for all four grades.
TEST_P(IntervalsTest, TheTipsShowTheOrderedIntervalsAndEachGradeIsDueThen)
{
    const IntervalCase& c = GetParam();
    WordDatabase& store = Open(wordDatabaseSchema, 1);
    std::time_t at = morning;
    for (std::size_t i = 0; i < c.reviews.size(); ++i) {
        if (i > 0)
            at += c.reviews[i].elapsedDays * day;
        ASSERT_TRUE(RecordGrade(store, 1, c.reviews[i].grade, at));
    }
    const std::time_t now = at + c.daysLater * day;
    const std::optional<StoredMemoryState> state = ReadMemoryState(store, 1);

    EXPECT_EQ(NextIntervals(state, now), c.intervalDays);
    EXPECT_EQ(GradeTips(store, 1, now), GradeTipTexts(c.intervalDays));
    for (int grade = gradeAgain; grade <= gradeEasy; ++grade) {
        const std::time_t due = StartOfLocalDay(LocalDay(now) + c.intervalDays[grade - 1]);
        EXPECT_EQ(StateAfterGrade(state, grade, now).due, due) << "grade " << grade;
        const std::optional<GradeRecord> record = RecordGrade(store, 1, grade, now);
        ASSERT_TRUE(record);
        ASSERT_TRUE(ReadMemoryState(store, 1));
        EXPECT_EQ(ReadMemoryState(store, 1)->due, due) << "grade " << grade;
        UndoGrade(store, *record);
    }
}

INSTANTIATE_TEST_SUITE_P(WordStates, IntervalsTest, ::testing::ValuesIn(intervalCases),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) { return TestName(info.param.name); });

// Whatever the state, the four intervals rise by at least a day a grade
// unless they have reached the maximum, and the grade's due day agrees.
TEST_F(ReviewStoreTest, TheFourIntervalsRiseFromAgainToEasyAfterAnyReview)
{
    for (const StoredMemoryState& previous :
         {StoredMemoryState{{0.01, 10.0}, 0, morning, 1, 0}, StoredMemoryState{{0.3, 9.0}, 0, morning, 3, 2},
          StoredMemoryState{{3.0, 5.0}, 0, morning, 2, 0}, StoredMemoryState{{200.0, 2.0}, 0, morning, 9, 0},
          StoredMemoryState{{36000.0, 1.0}, 0, morning, 20, 0}})
        for (int later : {0, 1, 2, 5, 40, 1000}) {
            const std::time_t now = morning + later * day;
            const std::array<int, 4> days = NextIntervals(previous, now);
            for (int grade = gradeHard; grade <= gradeEasy; ++grade) {
                if (days[grade - 1] < maximumIntervalDays)
                    EXPECT_GE(days[grade - 1], days[grade - 2] + 1)
                        << previous.memory.stability << " days later " << later << ", grade " << grade;
                else
                    EXPECT_EQ(days[grade - 1], maximumIntervalDays) << "never above the maximum";
            }
            for (int grade = gradeAgain; grade <= gradeEasy; ++grade)
                EXPECT_EQ(StateAfterGrade(previous, grade, now).due,
                          StartOfLocalDay(LocalDay(now) + days[grade - 1]));
        }
}

TEST_F(ReviewStoreTest, TheNewWordLimitIsASettingOfItsOwn)
{
    WordDatabase& store = Open(olderSchema, 1);
    EXPECT_EQ(NewWordsPerDay(store), defaultNewWordsPerDay);
    SetNewWordsPerDay(store, 5);
    EXPECT_EQ(NewWordsPerDay(store), 5);
    SetNewWordsPerDay(store, -3);
    EXPECT_EQ(NewWordsPerDay(store), 0);
    EXPECT_FALSE(RecallHidesAnswer(store));
    store.Execute("INSERT INTO setting VALUES ('recall.hide_answer', '1')", {});
    EXPECT_TRUE(RecallHidesAnswer(store));
}

} // namespace

namespace {

TEST(GradeTips, SayTheGradeAndTheIntervalItGives)
{
    const std::array<wxString, 4> tips = review::GradeTipTexts({1, 2, 4, 16});
    EXPECT_EQ(tips[0], "1 Again: 1 day");
    EXPECT_EQ(tips[1], "2 Hard: 2 days");
    EXPECT_EQ(tips[2], "3 Good: 4 days");
    EXPECT_EQ(tips[3], "4 Easy: 16 days");
}

TEST(ProgramClock, IsTheSystemClockUnlessATestSetsOne)
{
    const std::time_t before = std::time(nullptr);
    EXPECT_GE(ProgramClock().Now(), before);
    SetProgramClock(std::make_shared<FixedClock>(12345));
    EXPECT_EQ(ProgramClock().Now(), 12345);
    SetProgramClock(nullptr);
    EXPECT_GE(ProgramClock().Now(), before);
}

} // namespace
