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
                         [](const ::testing::TestParamInfo<CounterCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
