// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window's figures on a small log written out by hand: the
// forecast, the review calendar, true retention, the words by state and a
// word's history. Every expected value below is counted from the fixture's
// rows in the comments, not from the code under test.
#include "review/ReviewStore.h"
#include "review/Statistics.h"
#include "store/Schema.h"
#include "tests/support/OlderFile.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/init.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace review;

// Today: a day in June, far from any change of the clocks, so that the
// fixture's weeks hold no daylight-saving day in either hemisphere.
const long long today = LocalDay(1750000000);

long long At(int dayFromToday, int hour, int minute = 0, int second = 0)
{
    return static_cast<long long>(StartOfLocalDay(today + dayFromToday)) + hour * 3600 + minute * 60 + second;
}

long long DayStart(int dayFromToday)
{
    return At(dayFromToday, 0);
}

struct LogRow {
    long long word;
    long long reviewedAt;
    int grade;
    double elapsedDays;
};

// Numbered as the comments and expectations name them; inserted in a
// scrambled order so that the log's ids are not its time order.
const LogRow r1{1, At(-20, 10), gradeGood, 0};
const LogRow r2{1, At(-17, 9), gradeGood, 3};
const LogRow r3{1, At(-6, 20), gradeAgain, 11};
const LogRow r4{1, At(-6, 21), gradeGood, 0}; // same day: not in retention
const LogRow r5{1, At(0, 8), gradeGood, 6};
const LogRow r6{2, At(-400, 10), gradeGood, 0}; // before the calendar
const LogRow r7{2, At(-30, 10), gradeHard, 370}; // just before the 30 days
const LogRow r8{2, At(-2, 23), gradeEasy, 28};
const LogRow r9{3, At(-10, 12), gradeAgain, 0};
const LogRow r10{3, At(-9, 1), gradeAgain, 1};
const LogRow r11{4, DayStart(-364) - 1, gradeGood, 0}; // last second before the calendar
const LogRow r12{4, DayStart(-364), gradeGood, 1};     // first second of the calendar and of the 365 days
const LogRow r13{4, At(-7, 12), gradeAgain, 357};      // just before the 7 days
const LogRow r14{4, At(-1, 10), gradeGood, 6};
const LogRow r15{9, At(-3, 10), gradeGood, 0}; // word 9 was deleted from main
const LogRow r16{6, At(1, 9), gradeGood, 1};   // after today (a clock set back): left out
const LogRow r17{6, DayStart(1) - 1, gradeHard, 0}; // last second of today
const LogRow r18{5, At(-500, 10), gradeGood, 0};
const LogRow r19{7, At(-500, 11), gradeGood, 0};
const LogRow logRows[] = {r12, r3, r17, r1, r9, r15, r6, r14, r2, r19, r10, r5, r16, r7, r11, r4, r18, r13, r8};

struct StateRow {
    long long word;
    double stability;
    long long due;
    long long lastReview;
};

// Fsrs::IntervalDays rounds the stability: 20.4 gives 20 days, 21 gives 21.
const StateRow stateRows[] = {
    {1, 3.0, DayStart(3), r5.reviewedAt},    // young, due in 3 days
    {2, 21.0, DayStart(19), r8.reviewedAt},  // mature: exactly 21 days
    {3, 25.0, DayStart(-8), r10.reviewedAt}, // learning (last Again) despite 25 days; overdue
    {4, 20.4, DayStart(19), r14.reviewedAt}, // young: 20 days
    {5, 29.0, DayStart(29), r18.reviewedAt}, // mature, due on the forecast's last day
    {6, 100.0, DayStart(101), r16.reviewedAt}, // mature, due beyond the forecast
    {7, 30.0, DayStart(30), r19.reviewedAt}, // mature, due the day after the forecast
    {9, 3.0, DayStart(0), r15.reviewedAt},   // not in main; due today
};
// Word 8 is in main with no state: new.
constexpr int wordsInMain = 8;

enum class LogIndex { kept, dropped };

class StatisticsTest : public ::testing::TestWithParam<LogIndex> {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-statistics-");
        now = static_cast<std::time_t>(At(0, 15));
    }
    void TearDown() override
    {
        db.reset();
        RemoveScratchDatabase(path);
    }

    WordDatabase& Open(const char* schema)
    {
        {
            wxSQLite3Database file;
            file.Open(path);
            file.ExecuteUpdate(schema);
            for (int id = 1; id <= wordsInMain; ++id)
                file.ExecuteUpdate(wxString::Format("INSERT INTO main (id, frequency_id) VALUES (%d, 0)", id));
            file.Close();
        }
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        return *db;
    }

    WordDatabase& OpenFixture()
    {
        WordDatabase& store = Open(wordDatabaseSchema);
        for (const LogRow& row : logRows)
            store.Execute("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (?1, ?2, ?3, ?4)",
                          {row.word, row.reviewedAt, static_cast<long long>(row.grade), row.elapsedDays});
        for (const StateRow& row : stateRows)
            store.Execute("INSERT INTO memory_state (main_id, stability, difficulty, due, last_review, reps, lapses) "
                          "VALUES (?1, ?2, 5.0, ?3, ?4, 1, 0)",
                          {row.word, row.stability, row.due, row.lastReview});
        // A file whose feature tables were made before the index: the
        // figures must come out the same without it.
        if (GetParam() == LogIndex::dropped)
            store.Execute("DROP INDEX review_log_by_grade", {});
        return store;
    }

    bool HasIndexByGrade()
    {
        bool found = false;
        db->ForEachRow("SELECT 1 FROM sqlite_master WHERE name = 'review_log_by_grade'", {},
                       [&found](const SqlRow&) { found = true; });
        return found;
    }

    wxInitializer wx;
    wxString path;
    std::unique_ptr<WordDatabase> db;
    std::time_t now = 0;
};

TEST_P(StatisticsTest, TheForecastCountsOverdueWordsTodayAndEndsAfterThirtyDays)
{
    const Forecast forecast = ReadForecast(OpenFixture(), now);
    Forecast expected{};
    expected[0] = 2;  // word 3 (overdue since 8 days) and word 9 (due today)
    expected[3] = 1;  // word 1
    expected[19] = 2; // words 2 and 4
    expected[29] = 1; // word 5; word 7 (day 30) and word 6 (day 101) are beyond
    EXPECT_EQ(forecast, expected);
}

TEST_P(StatisticsTest, TheCalendarCountsTheReviewsOfEachOfTheLast365Days)
{
    const ReviewCalendar calendar = ReadReviewCalendar(OpenFixture(), now);
    // Index 364 is today; r6, r11 (before the first day), r16 (tomorrow),
    // r18 and r19 fall outside.
    const std::pair<int, int> reviewsOnDay[] = {
        {0, 2},   // r5, r17 (its last second)
        {-1, 1},  // r14
        {-2, 1},  // r8
        {-3, 1},  // r15, of a word no longer in main: still a review made
        {-6, 2},  // r3, r4
        {-7, 1},  // r13
        {-9, 1},  // r10
        {-10, 1}, // r9
        {-17, 1}, // r2
        {-20, 1}, // r1
        {-30, 1}, // r7
        {-364, 1}, // r12, at the first second
    };
    ReviewCalendar expected{};
    for (const auto& [day, reviews] : reviewsOnDay)
        expected[static_cast<std::size_t>(calendarDays - 1 + day)] = reviews;
    EXPECT_EQ(calendar, expected);
    EXPECT_EQ(GetParam() == LogIndex::kept, HasIndexByGrade()) << "reading changed the file's indexes";
}

TEST_P(StatisticsTest, RetentionCountsReviewsAtLeastADayAfterTheOneBefore)
{
    WordDatabase& store = OpenFixture();
    struct Case {
        int days;
        int reviews;
        int recalled;
    };
    // Reviews with elapsed_days >= 1 up to the end of today: r2 Good, r3
    // Again, r5 Good, r7 Hard, r8 Easy, r10 Again, r12 Good, r13 Again, r14
    // Good (r16 is tomorrow).
    const Case cases[] = {
        {1, 1, 1},   // today: r5
        {7, 4, 3},   // days -6 to 0: r3, r5, r8, r14 (r13 is day -7)
        {30, 7, 4},  // days -29 to 0: and r2, r10, r13 (r7 is day -30)
        {365, 9, 6}, // days -364 to 0: and r7, r12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const Retention retention = ReadRetention(store, now, c.days);
        EXPECT_EQ(retention.days, c.days);
        EXPECT_EQ(retention.reviews, c.reviews);
        EXPECT_EQ(retention.recalled, c.recalled);
        ASSERT_TRUE(retention.Share());
        EXPECT_DOUBLE_EQ(*retention.Share(), static_cast<double>(c.recalled) / c.reviews);
    }
    // A year and a half later no review lies within the last 365 days.
    const Retention none = ReadRetention(store, static_cast<std::time_t>(At(500, 12)), 365);
    EXPECT_EQ(none.reviews, 0);
    EXPECT_EQ(none.Share(), std::nullopt);
}

TEST_P(StatisticsTest, WordsByStateCoverTheWordListOnce)
{
    const WordsByState words = CountWordsByState(OpenFixture());
    EXPECT_EQ(words.newWords, 1) << "word 8";
    EXPECT_EQ(words.learning, 1) << "word 3, last graded Again";
    EXPECT_EQ(words.young, 2) << "words 1 (3 days; an Again before its last review) and 4 (20 days)";
    EXPECT_EQ(words.mature, 4) << "words 2 (21 days), 5, 6 and 7; word 9 is not in main";
    EXPECT_EQ(words.Total(), wordsInMain);
}

TEST_P(StatisticsTest, AllFiguresAtOnceAreTheFiguresOneByOne)
{
    WordDatabase& store = OpenFixture();
    const Statistics all = ReadStatistics(store, now);
    EXPECT_EQ(all.today, today);
    EXPECT_EQ(all.forecast, ReadForecast(store, now));
    EXPECT_EQ(all.calendar, ReadReviewCalendar(store, now));
    const int expectedReviews[] = {4, 7, 9};
    for (std::size_t i = 0; i < retentionPeriods.size(); ++i) {
        EXPECT_EQ(all.retention[i].days, retentionPeriods[i]);
        EXPECT_EQ(all.retention[i].reviews, expectedReviews[i]);
    }
    EXPECT_EQ(all.words.Total(), wordsInMain);
}

TEST_P(StatisticsTest, AWordsHistoryIsItsReviewsInTimeOrder)
{
    const std::vector<HistoryEntry> history = ReadWordHistory(OpenFixture(), 1);
    // Word 1's rows r1 to r5, inserted out of order.
    const LogRow expected[] = {r1, r2, r3, r4, r5};
    ASSERT_EQ(history.size(), std::size(expected));
    for (std::size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history[i].reviewedAt, expected[i].reviewedAt);
        EXPECT_EQ(history[i].day, LocalDay(expected[i].reviewedAt));
        EXPECT_EQ(history[i].grade, expected[i].grade);
        EXPECT_EQ(history[i].elapsedDays, static_cast<int>(expected[i].elapsedDays));
    }
    // The first grade Good starts at FSRS-5's w2 and its initial difficulty.
    EXPECT_NEAR(history[0].memory.stability, 3.173, 1e-9);
    EXPECT_NEAR(history[0].memory.difficulty, 5.282434, 1e-6);
    EXPECT_EQ(history[0].intervalDays, 3);
    EXPECT_TRUE(ReadWordHistory(*db, 8).empty()) << "a new word";
}

INSTANTIATE_TEST_SUITE_P(LogIndex, StatisticsTest, ::testing::Values(LogIndex::kept, LogIndex::dropped),
                         [](const ::testing::TestParamInfo<LogIndex>& info) {
                             return info.param == LogIndex::kept ? "WithTheIndex" : "WithoutTheIndex";
                         });

// The same files, for the tests that build their own rows.
class StatisticsStoreTest : public StatisticsTest {};

// The history replays the grades through the model: its states must be the
// ones RecordGrade stored, review by review.
TEST_F(StatisticsStoreTest, TheReplayedHistoryIsTheStateEachGradeStored)
{
    WordDatabase& store = Open(wordDatabaseSchema);
    const std::time_t morning = static_cast<std::time_t>(At(-10, 10));
    // Word 2's grades interleave with word 1's, which must not mix in.
    const std::pair<WordId, std::time_t> grades[] = {
        {1, morning}, {2, morning + 60}, {1, static_cast<std::time_t>(At(-7, 21))},
        {2, static_cast<std::time_t>(At(-7, 22))}, {1, static_cast<std::time_t>(At(-7, 23))},
        {1, static_cast<std::time_t>(At(0, 9))}};
    const int gradeOf[] = {gradeGood, gradeEasy, gradeAgain, gradeHard, gradeGood, gradeHard};
    std::vector<StoredMemoryState> stored;
    for (std::size_t i = 0; i < std::size(grades); ++i) {
        const std::optional<GradeRecord> record = RecordGrade(store, grades[i].first, gradeOf[i], grades[i].second);
        ASSERT_TRUE(record);
        if (grades[i].first == 1)
            stored.push_back(record->newState);
    }
    const std::vector<HistoryEntry> history = ReadWordHistory(store, 1);
    ASSERT_EQ(history.size(), stored.size());
    const int elapsed[] = {0, 3, 0, 7};
    for (std::size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history[i].elapsedDays, elapsed[i]);
        EXPECT_DOUBLE_EQ(history[i].memory.stability, stored[i].memory.stability);
        EXPECT_DOUBLE_EQ(history[i].memory.difficulty, stored[i].memory.difficulty);
        // The interval scheduled: from the review's day to the day it fell due.
        EXPECT_EQ(history[i].intervalDays, LocalDay(stored[i].due) - LocalDay(stored[i].lastReview));
    }
    // Good, then Again three days later: the figures of the model table.
    EXPECT_NEAR(history[1].memory.stability, 1.055561, 1e-6);
    EXPECT_NEAR(history[1].memory.difficulty, 6.796933, 1e-6);
    EXPECT_EQ(history[1].intervalDays, 1);
}

TEST_F(StatisticsStoreTest, AnOlderFileHasOnlyNewWordsAndIsNotChangedByReading)
{
    WordDatabase& store = Open(wordTablesBeforeFeatures);
    const Statistics all = ReadStatistics(store, now);
    EXPECT_EQ(all.forecast, Forecast{});
    EXPECT_EQ(all.calendar, ReviewCalendar{});
    for (const Retention& retention : all.retention)
        EXPECT_EQ(retention.Share(), std::nullopt);
    EXPECT_EQ(all.words.newWords, wordsInMain);
    EXPECT_EQ(all.words.Total(), wordsInMain);
    EXPECT_TRUE(ReadWordHistory(store, 1).empty());
    EXPECT_FALSE(store.HasFeatureTables()) << "reading changed the file";
}

} // namespace
