#include "review/ReviewStore.h"

#include "store/Statements.h"
#include "store/WordId.h"

#include <algorithm>
#include <limits>

namespace review {

namespace {

constexpr const char* selectState =
    "SELECT stability, difficulty, due, last_review, reps, lapses FROM memory_state WHERE main_id = ?1";

void WriteState(WordDatabase& db, WordId word, const StoredMemoryState& state)
{
    db.Execute("INSERT OR REPLACE INTO memory_state (main_id, stability, difficulty, due, last_review, reps, lapses) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
               {static_cast<long long>(SignedWordId(word)), state.memory.stability, state.memory.difficulty,
                static_cast<long long>(state.due), static_cast<long long>(state.lastReview),
                state.reps, state.lapses});
}

// The whole days between the last review and now; a clock set back counts
// as the same day.
int ElapsedDays(std::time_t lastReview, std::time_t now)
{
    return static_cast<int>(std::max(0LL, LocalDay(now) - LocalDay(lastReview)));
}

} // namespace

bool StoredMemoryState::operator==(const StoredMemoryState& other) const
{
    return memory.stability == other.memory.stability && memory.difficulty == other.memory.difficulty
        && due == other.due && lastReview == other.lastReview && reps == other.reps && lapses == other.lapses;
}

std::optional<StoredMemoryState> ReadMemoryState(WordDatabase& db, WordId word)
{
    std::optional<StoredMemoryState> state;
    if (!db.HasTable("memory_state"))
        return state;
    db.ForEachRow(selectState, {static_cast<long long>(SignedWordId(word))}, [&state](const SqlRow& row) {
        StoredMemoryState read;
        read.memory = {row.Double(0), row.Double(1)};
        read.due = static_cast<std::time_t>(row.Int64(2));
        read.lastReview = static_cast<std::time_t>(row.Int64(3));
        read.reps = row.Int64(4);
        read.lapses = row.Int64(5);
        state = read;
    });
    return state;
}

namespace {

// The scheduler's new memory state for one grade, before any interval.
std::optional<MemoryState> MemoryOf(const std::optional<StoredMemoryState>& previous)
{
    return previous ? std::optional<MemoryState>(previous->memory) : std::nullopt;
}

// One more of a count, staying at the largest a count can hold.
long long OneMore(long long count)
{
    return count < std::numeric_limits<long long>::max() ? count + 1 : count;
}

int ElapsedSince(const std::optional<StoredMemoryState>& previous, std::time_t now)
{
    return previous ? ElapsedDays(previous->lastReview, now) : 0;
}

} // namespace

StoredMemoryState StateAfterGrade(const std::optional<StoredMemoryState>& previous, int grade, std::time_t now,
                                  const Fsrs& fsrs)
{
    StoredMemoryState next;
    next.memory = fsrs.After(MemoryOf(previous), ElapsedSince(previous, now), grade);
    if (previous) {
        next.reps = OneMore(previous->reps);
        next.lapses = grade == gradeAgain ? OneMore(previous->lapses) : previous->lapses;
    } else {
        next.reps = 1;
    }
    next.lastReview = now;
    // The interval comes from the four in order, not from this grade's
    // stability alone, so that the word is due when its button's tip said.
    const int days = NextIntervals(previous, now, fsrs)[std::clamp(grade, gradeAgain, gradeEasy) - 1];
    next.due = StartOfLocalDay(LocalDay(now) + days);
    return next;
}

std::array<int, 4> NextIntervals(const std::optional<StoredMemoryState>& previous, std::time_t now,
                                 const Fsrs& fsrs)
{
    return fsrs.IntervalsAfter(MemoryOf(previous), ElapsedSince(previous, now));
}

namespace {

// RecordGrade inside a transaction the caller holds.
std::optional<GradeRecord> RecordGradeWithin(WordDatabase& db, WordId word, int grade, std::time_t now, const Fsrs& fsrs)
{
    std::optional<SqlValue> frequency;
    db.ForEachRow("SELECT frequency_id FROM main WHERE id = ?1", {static_cast<long long>(SignedWordId(word))},
                  [&frequency](const SqlRow& row) {
                      frequency = row.IsNull(0) ? SqlValue(nullptr) : SqlValue(row.Int64(0));
                  });
    if (!frequency)
        return std::nullopt;

    GradeRecord record;
    record.wordId = word;
    record.grade = grade;
    record.previousFrequencyId = *frequency;
    record.previousState = ReadMemoryState(db, word);
    record.newState = StateAfterGrade(record.previousState, grade, now, fsrs);
    const int elapsed = ElapsedSince(record.previousState, now);

    db.Execute(statements::RateWord(grade, word));
    db.Execute("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (?1, ?2, ?3, ?4)",
               {static_cast<long long>(SignedWordId(word)), static_cast<long long>(now), static_cast<long long>(grade),
                static_cast<double>(elapsed)});
    db.ForEachRow("SELECT last_insert_rowid()", {}, [&record](const SqlRow& row) { record.logRowId = row.Int64(0); });
    WriteState(db, word, record.newState);
    return record;
}

} // namespace

std::optional<GradeRecord> RecordGrade(WordDatabase& db, WordId word, int grade, std::time_t now, const Fsrs& fsrs)
{
    db.EnsureFeatureTables();
    WordDatabase::Transaction change(db);
    std::optional<GradeRecord> record = RecordGradeWithin(db, word, grade, now, fsrs);
    if (record)
        change.Commit();
    return record;
}

std::optional<GradeRecord> ReplaceGrade(WordDatabase& db, const GradeRecord& first, int grade, std::time_t now,
                                        const Fsrs& fsrs)
{
    WordDatabase::Transaction change(db);
    UndoGradeWithin(db, first);
    std::optional<GradeRecord> record = RecordGradeWithin(db, first.wordId, grade, now, fsrs);
    // A word gone meanwhile keeps its first grade: nothing changes.
    if (record)
        change.Commit();
    return record;
}

void UndoGrade(WordDatabase& db, const GradeRecord& record)
{
    WordDatabase::Transaction change(db);
    UndoGradeWithin(db, record);
    change.Commit();
}

void UndoGradeWithin(WordDatabase& db, const GradeRecord& record)
{
    const long long word = SignedWordId(record.wordId);
    db.Execute("UPDATE main SET frequency_id = ?1 WHERE id = ?2", {record.previousFrequencyId, word});
    db.Execute("DELETE FROM review_log WHERE id = ?1", {record.logRowId});
    if (record.previousState)
        WriteState(db, record.wordId, *record.previousState);
    else
        db.Execute("DELETE FROM memory_state WHERE main_id = ?1", {word});
}

} // namespace review
