// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of memory_state and review_log that the program itself would never
// write, as another tool, a damaged file or a clock set back leaves them:
// counters at the largest integers, states the scheduler cannot use, reviews
// dated after the day the program starts on. A grade must still go through
// and leave a valid state, undo must put back what was there, and the
// deck's and the statistics' figures must count only what they should.
#include "review/ReviewDeck.h"
#include "review/ReviewStore.h"
#include "review/Statistics.h"
#include "store/SchemaText.h"
#include "tests/support/TestName.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/init.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace review;

constexpr std::time_t day = 24 * 60 * 60;
constexpr long long int32Max = 2147483647LL;
constexpr long long int64Max = 9223372036854775807LL;

// memory_state as the program makes it, or without any constraint, as an
// older tool might have made it (so that NULL can stand in a column).
enum class StateTable { program, lax };

class HostileRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-hostile-");
        // Ten in the morning, local time, of an ordinary day.
        morning = StartOfLocalDay(LocalDay(1760000000)) + 10 * 60 * 60;
    }
    void TearDown() override
    {
        db.reset();
        RemoveScratchDatabase(path);
    }

    // Words 1 to count with ratings 0.
    WordDatabase& Open(int count, StateTable table = StateTable::program)
    {
        {
            wxSQLite3Database file;
            file.Open(path);
            file.ExecuteUpdate(wordDatabaseSchema);
            file.ExecuteUpdate(featureTablesSchema);
            if (table == StateTable::lax) {
                file.ExecuteUpdate("DROP TABLE memory_state");
                file.ExecuteUpdate("CREATE TABLE memory_state (main_id INTEGER PRIMARY KEY, stability REAL, "
                                   "difficulty REAL, due INTEGER, last_review INTEGER, reps INTEGER, lapses INTEGER)");
                file.ExecuteUpdate("CREATE INDEX memory_state_by_due ON memory_state (due, main_id)");
            }
            for (int id = 1; id <= count; ++id)
                file.ExecuteUpdate(wxString::Format("INSERT INTO main (id, frequency_id) VALUES (%d, 0)", id));
            file.Close();
        }
        db = std::make_unique<WordDatabase>();
        db->Open(path);
        return *db;
    }

    void PutState(WordId word, const SqlValue& stability, const SqlValue& difficulty, const SqlValue& due,
                  const SqlValue& lastReview, const SqlValue& reps, const SqlValue& lapses)
    {
        db->Execute("INSERT OR REPLACE INTO memory_state (main_id, stability, difficulty, due, last_review, reps, "
                    "lapses) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                    {static_cast<long long>(word), stability, difficulty, due, lastReview, reps, lapses});
    }
    void PutLog(WordId word, std::time_t at, int grade, double elapsed)
    {
        db->Execute("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (?1, ?2, ?3, ?4)",
                    {static_cast<long long>(word), static_cast<long long>(at), static_cast<long long>(grade), elapsed});
    }

    // A word's row, every column as SQLite holds it: its type and its bytes.
    wxString RawRow(WordId word)
    {
        wxString dump = "(no row)";
        db->ForEachRow("SELECT typeof(stability), hex(stability), typeof(difficulty), hex(difficulty), "
                       "typeof(due), hex(due), typeof(last_review), hex(last_review), typeof(reps), hex(reps), "
                       "typeof(lapses), hex(lapses), quote(stability), quote(difficulty) "
                       "FROM memory_state WHERE main_id = ?1",
                       {static_cast<long long>(word)}, [&dump](const SqlRow& row) {
                           dump.clear();
                           for (int c = 0; c < row.ColumnCount(); ++c)
                               dump << row.Text(c) << "|";
                       });
        return dump;
    }
    // What a call writes to standard error, the run's log; the capture ends
    // even when the call throws.
    template <typename Call>
    static auto LoggedBy(std::string& log, Call call)
    {
        ::testing::internal::CaptureStderr();
        try {
            auto result = call();
            log = ::testing::internal::GetCapturedStderr();
            return result;
        } catch (...) {
            log = ::testing::internal::GetCapturedStderr();
            throw;
        }
    }
    long long CountOf(const wxString& sql)
    {
        long long count = -1;
        db->ForEachRow(sql, {}, [&count](const SqlRow& row) { count = row.Int64(0); });
        return count;
    }

    wxInitializer wx;
    wxString path;
    std::unique_ptr<WordDatabase> db;
    std::time_t morning = 0;
};

// ---- Counters at the largest integers ----

struct CounterCase {
    const char* name;
    long long reps, lapses;
    int grade;
    long long repsAfter, lapsesAfter; // worked out by hand, not by the code
};

const CounterCase counterCases[] = {
    {"reps at 2^31 - 1, Good", int32Max, 0, gradeGood, 2147483648LL, 0},
    {"lapses at 2^31 - 1, Again", 5, int32Max, gradeAgain, 6, 2147483648LL},
    {"reps at 2^63 - 1 stays there", int64Max, 3, gradeGood, int64Max, 3},
    {"lapses at 2^63 - 1 stays there", 7, int64Max, gradeAgain, 8, int64Max},
    {"both at 2^63 - 1, Again", int64Max, int64Max, gradeAgain, int64Max, int64Max},
    {"reps past 2^32, Hard", 4294967296LL + 9, 4294967296LL, gradeHard, 4294967296LL + 10, 4294967296LL},
};

class CounterTest : public HostileRowsTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, AGradeCountsOnWithoutOverflowing)
{
    const CounterCase& c = GetParam();
    WordDatabase& store = Open(1);
    PutState(1, 3.0, 5.0, static_cast<long long>(StartOfLocalDay(LocalDay(morning))),
             static_cast<long long>(morning - 3 * day), c.reps, c.lapses);
    PutLog(1, morning - 3 * day, gradeGood, 0.0);
    const std::optional<StoredMemoryState> before = ReadMemoryState(store, 1);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->reps, c.reps);
    EXPECT_EQ(before->lapses, c.lapses);

    const std::optional<GradeRecord> record = RecordGrade(store, 1, c.grade, morning);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->newState.reps, c.repsAfter);
    EXPECT_EQ(record->newState.lapses, c.lapsesAfter);
    EXPECT_EQ(CountOf("SELECT reps FROM memory_state WHERE main_id = 1"), c.repsAfter);
    EXPECT_EQ(CountOf("SELECT lapses FROM memory_state WHERE main_id = 1"), c.lapsesAfter);
    const std::optional<StoredMemoryState> after = ReadMemoryState(store, 1);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->reps, c.repsAfter);
    EXPECT_EQ(after->lapses, c.lapsesAfter);

    UndoGrade(store, *record);
    EXPECT_EQ(CountOf("SELECT reps FROM memory_state WHERE main_id = 1"), c.reps);
    EXPECT_EQ(CountOf("SELECT lapses FROM memory_state WHERE main_id = 1"), c.lapses);
}

INSTANTIATE_TEST_SUITE_P(HostileRows, CounterTest, ::testing::ValuesIn(counterCases),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return TestName(info.param.name); });

// ---- States the scheduler cannot use ----

struct ImpossibleCase {
    const char* name;
    StateTable table;
    // The one column that is hostile; the others hold an ordinary state.
    const char* column;
    SqlValue value;
    const char* reason; // as the run's log says it
};

const double inf = std::numeric_limits<double>::infinity();

const ImpossibleCase impossibleCases[] = {
    {"stability zero", StateTable::program, "stability", 0.0, "stability 0"},
    {"stability negative", StateTable::program, "stability", -5.0, "stability -5"},
    {"stability NaN as text", StateTable::program, "stability", wxString("NaN"), "stability text 'NaN'"},
    {"stability NULL", StateTable::lax, "stability", nullptr, "stability NULL"},
    {"stability text", StateTable::program, "stability", wxString("abc"), "stability text 'abc'"},
    {"stability empty text", StateTable::program, "stability", wxString(""), "stability text ''"},
    {"stability infinite", StateTable::program, "stability", inf, "stability Inf"},
    {"stability blob", StateTable::program, "stability", SqlBlob{0x00, 0xff}, "stability a blob"},
    {"difficulty minus infinity", StateTable::program, "difficulty", -inf, "difficulty -Inf"},
    {"difficulty text", StateTable::program, "difficulty", wxString("hard"), "difficulty text 'hard'"},
    {"difficulty below 1", StateTable::program, "difficulty", 0.5, "difficulty 0.5"},
    {"difficulty above 10", StateTable::program, "difficulty", 10.5, "difficulty 10.5"},
    {"difficulty NULL", StateTable::lax, "difficulty", nullptr, "difficulty NULL"},
    {"due NULL", StateTable::lax, "due", nullptr, "due NULL"},
    {"due text", StateTable::program, "due", wxString("tomorrow"), "due text 'tomorrow'"},
    {"due a fraction", StateTable::program, "due", 1.5, "due 1.5"},
    {"last review NULL", StateTable::lax, "last_review", nullptr, "last_review NULL"},
    {"last review text", StateTable::program, "last_review", wxString("yesterday"), "last_review text 'yesterday'"},
};

class ImpossibleStateTest : public HostileRowsTest, public ::testing::WithParamInterface<ImpossibleCase> {
protected:
    // Word 1 holds the hostile row and a review from three days ago; word 2
    // an ordinary state due today.
    WordDatabase& OpenWithHostileRow()
    {
        const ImpossibleCase& c = GetParam();
        WordDatabase& store = Open(3, c.table);
        const long long today = static_cast<long long>(StartOfLocalDay(LocalDay(morning)));
        const long long earlier = static_cast<long long>(morning - 3 * day);
        PutState(1, 3.0, 5.0, today, earlier, 4LL, 1LL);
        store.Execute(wxString("UPDATE memory_state SET ") + c.column + " = ?1 WHERE main_id = 1", {c.value});
        PutLog(1, earlier, gradeGood, 0.0);
        PutState(2, 3.0, 5.0, today, earlier, 1LL, 0LL);
        PutLog(2, earlier, gradeGood, 0.0);
        return store;
    }
};

TEST_P(ImpossibleStateTest, TheWordIsGradedAsNewAndUndoPutsTheRowBack)
{
    WordDatabase& store = OpenWithHostileRow();
    const wxString hostile = RawRow(1);
    EXPECT_EQ(ReadMemoryState(store, 1), std::nullopt) << hostile;

    std::string log;
    const std::optional<GradeRecord> record =
        LoggedBy(log, [&] { return RecordGrade(store, 1, gradeGood, morning); });
    ASSERT_TRUE(record) << hostile;
    EXPECT_EQ(log, std::string("memory_state of word 1: ") + GetParam().reason
                       + " is impossible; the word is treated as new\n");
    EXPECT_EQ(record->previousState, std::nullopt);

    // A new word's first Good: FSRS-5's w2 and D0(3), three days.
    const std::optional<StoredMemoryState> state = ReadMemoryState(store, 1);
    ASSERT_TRUE(state) << RawRow(1);
    EXPECT_NEAR(state->memory.stability, 3.173, 1e-9);
    EXPECT_NEAR(state->memory.difficulty, 5.282434, 1e-6);
    EXPECT_EQ(state->due, StartOfLocalDay(LocalDay(morning) + 3));
    EXPECT_EQ(state->lastReview, morning);
    EXPECT_EQ(state->reps, 1);
    EXPECT_EQ(state->lapses, 0);
    EXPECT_EQ(CountOf("SELECT count(*) FROM review_log WHERE main_id = 1"), 2) << "the older review is kept";

    UndoGrade(store, *record);
    EXPECT_EQ(RawRow(1), hostile) << "byte for byte";
    EXPECT_EQ(CountOf("SELECT count(*) FROM review_log WHERE main_id = 1"), 1);
}

TEST_P(ImpossibleStateTest, ASecondGradeOnTheSameShowingStillTakesBackToTheHostileRow)
{
    WordDatabase& store = OpenWithHostileRow();
    const wxString hostile = RawRow(1);
    std::string log;
    const std::optional<GradeRecord> first = LoggedBy(log, [&] { return RecordGrade(store, 1, gradeAgain, morning); });
    ASSERT_TRUE(first);
    const std::optional<GradeRecord> second =
        LoggedBy(log, [&] { return ReplaceGrade(store, *first, gradeEasy, morning + 5); });
    ASSERT_TRUE(second);
    const std::optional<StoredMemoryState> state = ReadMemoryState(store, 1);
    ASSERT_TRUE(state);
    // A new word's first Easy: w3, sixteen days.
    EXPECT_NEAR(state->memory.stability, 15.69105, 1e-9);
    EXPECT_EQ(state->due, StartOfLocalDay(LocalDay(morning) + 16));
    UndoGrade(store, *second);
    EXPECT_EQ(RawRow(1), hostile);
}

TEST_P(ImpossibleStateTest, TheDeckAndTheFiguresCountTheWordAsNew)
{
    WordDatabase& store = OpenWithHostileRow();
    // Only word 2 is due; word 1 is new, word 3 too.
    EXPECT_EQ(DueCount(store, morning), 1);
    EXPECT_EQ(DueWords(store, morning), (std::vector<WordId>{2}));
    EXPECT_EQ(DueTomorrow(store, morning - day), 1);
    const ReviewDeck deck = BuildReviewDeck(store, morning, 20, {1, 2, 3});
    EXPECT_EQ(deck.ids, (std::vector<WordId>{2, 1, 3}));
    EXPECT_EQ(deck.newWords, 2);

    const Forecast forecast = ReadForecast(store, morning);
    EXPECT_EQ(forecast[0], 1);
    int total = 0;
    for (int count : forecast)
        total += count;
    EXPECT_EQ(total, 1);

    const WordsByState words = CountWordsByState(store);
    EXPECT_EQ(words.newWords, 2);
    EXPECT_EQ(words.young, 1);
    EXPECT_EQ(words.learning, 0);
    EXPECT_EQ(words.mature, 0);
    EXPECT_NO_THROW(ReadStatistics(store, morning));
}

INSTANTIATE_TEST_SUITE_P(HostileRows, ImpossibleStateTest, ::testing::ValuesIn(impossibleCases),
                         [](const ::testing::TestParamInfo<ImpossibleCase>& info) { return TestName(info.param.name); });

// ---- The clock set back ----

// Reviews on day 10, then the program starts on day 5: the reviews of day 10
// are not day 5's.
TEST_F(HostileRowsTest, AClockSetBackCountsOnlyTheReviewsOfItsOwnDay)
{
    WordDatabase& store = Open(12);
    FixedClock clock(morning);
    // Day 1: words 1 to 3 graded for the first time.
    for (WordId word = 1; word <= 3; ++word)
        ASSERT_TRUE(RecordGrade(store, word, gradeGood, clock.Now()));
    // Day 10: words 1 to 3 reviewed again, words 4 to 8 started.
    clock.AdvanceDays(9);
    const std::time_t day10 = clock.Now();
    for (WordId word = 1; word <= 8; ++word)
        ASSERT_TRUE(RecordGrade(store, word, gradeGood, day10));
    EXPECT_EQ(NewWordsStartedToday(store, day10), 5);
    EXPECT_EQ(ReviewsDoneToday(store, day10), 3);

    // Back to day 5.
    clock.AdvanceDays(-5);
    const std::time_t day5 = clock.Now();
    EXPECT_EQ(NewWordsStartedToday(store, day5), 0);
    EXPECT_EQ(ReviewsDoneToday(store, day5), 0);
    const ReviewCounts counts = CountReviews(store, day5, 20, 10);
    EXPECT_EQ(counts.newLeft, 20);
    // Every word graded on day 10 is due days after it, none on day 5.
    EXPECT_EQ(counts.due, 0);
    EXPECT_EQ(DueCount(store, day5), 0);
    EXPECT_EQ(DueWords(store, day5), std::vector<WordId>{});
    const ReviewDeck deck = BuildReviewDeck(store, day5, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 10);
    EXPECT_EQ(deck.ids, (std::vector<WordId>{9, 10, 11, 12}));
    EXPECT_EQ(deck.counts.newLeft, 20);

    // Two new words on day 5 count against day 5 alone.
    ASSERT_TRUE(RecordGrade(store, 9, gradeGood, day5));
    ASSERT_TRUE(RecordGrade(store, 10, gradeGood, day5 + 60));
    EXPECT_EQ(NewWordsStartedToday(store, day5), 2);
    EXPECT_EQ(CountReviews(store, day5, 20).newLeft, 18);
    EXPECT_EQ(NewWordsStartedToday(store, day10), 5);
    EXPECT_EQ(ReviewsDoneToday(store, day10), 3);
    // A day in between holds no review at all.
    EXPECT_EQ(NewWordsStartedToday(store, day5 + 2 * day), 0);
    EXPECT_EQ(ReviewsDoneToday(store, day5 + 2 * day), 0);
}

// The last second of a day is that day's, the first of the next is not.
TEST_F(HostileRowsTest, TheDaysReviewsEndAtTheStartOfTheNextDay)
{
    WordDatabase& store = Open(3);
    const long long today = LocalDay(morning);
    ASSERT_TRUE(RecordGrade(store, 1, gradeGood, morning - 4 * day));
    ASSERT_TRUE(RecordGrade(store, 1, gradeGood, StartOfLocalDay(today + 1) - 1));
    ASSERT_TRUE(RecordGrade(store, 2, gradeGood, StartOfLocalDay(today + 1) - 1));
    ASSERT_TRUE(RecordGrade(store, 3, gradeGood, StartOfLocalDay(today + 1)));
    EXPECT_EQ(NewWordsStartedToday(store, morning), 1);
    EXPECT_EQ(ReviewsDoneToday(store, morning), 1);
    EXPECT_EQ(NewWordsStartedToday(store, StartOfLocalDay(today + 1)), 1);
    EXPECT_EQ(ReviewsDoneToday(store, StartOfLocalDay(today + 1)), 0);
}

} // namespace
