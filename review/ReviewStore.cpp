// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/ReviewStore.h"

#include "store/Statements.h"
#include "store/WordId.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

namespace review {

namespace {

// The six columns, then the type of each.
constexpr const char* selectState =
    "SELECT stability, difficulty, due, last_review, reps, lapses, typeof(stability), typeof(difficulty), "
    "typeof(due), typeof(last_review), typeof(reps), typeof(lapses) FROM memory_state WHERE main_id = ?1";
// Also the distance from a value's column in selectState to its type's: due is column 2 and its
// type column 8. A column added to the query must be added to both halves, and this number raised.
constexpr int stateColumns = 6;

// One memory_state row as read: the state it holds, if it is possible, and
// the values as stored.
struct ReadRow {
    // Read() leaves either this or the reason below set, not both.
    std::optional<StoredMemoryState> state;
    wxString impossible; // why the row cannot be used; empty for a usable one
    std::vector<SqlValue> stored;
};

wxString TypeOf(const SqlRow& row, int column)
{
    return row.Text(stateColumns + column);
}

// The type is asked of SQLite, since text such as '5' could otherwise pass for a number once
// converted.
bool IsNumber(const SqlRow& row, int column)
{
    const wxString type = TypeOf(row, column);
    return type == "integer" || type == "real";
}

// A value as the message shows it.
wxString Shown(const SqlRow& row, int column)
{
    const wxString type = TypeOf(row, column);
    if (type == "null")
        return "NULL";
    if (type == "blob")
        return "a blob";
    if (type == "text")
        return "text '" + row.Text(column) + "'";
    if (type == "real") {
        // The shortest digits that read back as the number: -5, not -5.0.
        const double value = row.Double(column);
        // Infinity is named here so that the message does not depend on how to_chars spells it.
        if (std::isinf(value))
            return value < 0 ? "-Inf" : "Inf";
        // The shortest form of a double takes at most 24 characters, so 64 cannot run out.
        // to_chars writes no closing zero, hence the string is built from the two pointers.
        char digits[64];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        return wxString(digits, end.ptr);
    }
    return row.Text(column);
}

// Keeps the value in the type SQLite gave it, so that WriteStoredRow can bind the same type again;
// an integer 5 does not come back as 5.0 or '5'.
SqlValue StoredValue(const SqlRow& row, int column)
{
    const wxString type = TypeOf(row, column);
    if (type == "integer")
        return row.Int64(column);
    if (type == "real")
        return row.Double(column);
    if (type == "null")
        return nullptr;
    if (type == "blob")
        return row.Blob(column);
    return row.Text(column);
}

ReadRow Read(const SqlRow& row)
{
    ReadRow read;
    // Filled before the checks, so that an undo can put back an impossible row as well.
    for (int column = 0; column < stateColumns; ++column)
        read.stored.push_back(StoredValue(row, column));
    const double stability = row.Double(0);
    const double difficulty = row.Double(1);
    // The first column that fails gives the reason; a stability of -5 reads "stability -5" even if
    // due is NULL too. These tests must stay in step with possibleStateCondition, or the deck and
    // the grading would disagree on which words are new. reps and lapses are not tested in either
    // place.
    if (!IsNumber(row, 0) || !std::isfinite(stability) || stability <= 0)
        read.impossible = "stability " + Shown(row, 0);
    else if (!IsNumber(row, 1) || !std::isfinite(difficulty) || difficulty < 1 || difficulty > 10)
        read.impossible = "difficulty " + Shown(row, 1);
    else if (TypeOf(row, 2) != "integer")
        read.impossible = "due " + Shown(row, 2);
    else if (TypeOf(row, 3) != "integer")
        read.impossible = "last_review " + Shown(row, 3);
    if (!read.impossible.empty())
        return read;
    StoredMemoryState state;
    state.memory = {stability, difficulty};
    state.due = static_cast<std::time_t>(row.Int64(2));
    state.lastReview = static_cast<std::time_t>(row.Int64(3));
    state.reps = row.Int64(4);
    state.lapses = row.Int64(5);
    read.state = state;
    return read;
}

std::optional<ReadRow> ReadStateRow(WordDatabase& db, WordId word)
{
    // Stays empty when the table or the row is missing. An impossible row still gives a ReadRow,
    // which lets RecordGradeWithin tell the two apart.
    std::optional<ReadRow> read;
    if (!db.HasTable("memory_state"))
        return read;
    db.ForEachRow(selectState, {static_cast<long long>(SignedWordId(word))},
                  [&read](const SqlRow& row) { read = Read(row); });
    return read;
}

// Puts back a row as it was stored, each value with its type.
void WriteStoredRow(WordDatabase& db, WordId word, const std::vector<SqlValue>& stored)
{
    // The id is ?1 and the stored values follow as ?2 to ?7, so their order in selectState must
    // match the column list here.
    SqlParams params{static_cast<long long>(SignedWordId(word))};
    params.insert(params.end(), stored.begin(), stored.end());
    db.Execute("INSERT OR REPLACE INTO memory_state (main_id, stability, difficulty, due, last_review, reps, lapses) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
               params);
}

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
    // Counts local dates, not spans of 24 hours: a review at 23:50 and the next at 00:10 are one
    // day apart.
    return static_cast<int>(std::max(0LL, LocalDay(now) - LocalDay(lastReview)));
}

} // namespace

bool StoredMemoryState::operator==(const StoredMemoryState& other) const
{
    return memory.stability == other.memory.stability && memory.difficulty == other.memory.difficulty
        && due == other.due && lastReview == other.lastReview && reps == other.reps && lapses == other.lapses;
}

// The upper bound is the largest finite double, which shuts out infinity. Read() makes the same
// tests in C++, so change both together.
const char* const possibleStateCondition =
    "typeof(stability) IN ('integer', 'real') AND stability > 0 AND stability <= 1.7976931348623157e308 "
    "AND typeof(difficulty) IN ('integer', 'real') AND difficulty BETWEEN 1 AND 10 "
    "AND typeof(due) = 'integer' AND typeof(last_review) = 'integer'";

std::optional<StoredMemoryState> ReadMemoryState(WordDatabase& db, WordId word)
{
    const std::optional<ReadRow> read = ReadStateRow(db, word);
    return read ? read->state : std::nullopt;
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
    // Adding 1 to the largest value would overflow a signed integer, which is undefined in C++.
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
        // Only Again on a word with a state counts as a lapse; a new word graded Again ends with 1
        // rep and 0 lapses.
        next.lapses = grade == gradeAgain ? OneMore(previous->lapses) : previous->lapses;
    } else {
        next.reps = 1;
    }
    next.lastReview = now;
    // The interval comes from the four in order, not from this grade's
    // stability alone, so that the word is due when its button's tip said.
    const int days = NextIntervals(previous, now, fsrs)[std::clamp(grade, gradeAgain, gradeEasy) - 1];
    // Adds days to the day number, not seconds to now, so that the hour of the grade and daylight
    // saving do not matter: 4 days from any time on day 100 is the start of day 104.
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
    // Two kinds of nothing: an empty optional means that main has no such word, one holding
    // nullptr that the word's frequency_id is NULL.
    std::optional<SqlValue> frequency;
    db.ForEachRow("SELECT frequency_id FROM main WHERE id = ?1", {static_cast<long long>(SignedWordId(word))},
                  [&frequency](const SqlRow& row) {
                      if (row.IsNull(0))
                          frequency.emplace(nullptr);
                      else
                          frequency.emplace(row.Int64(0));
                  });
    if (!frequency)
        return std::nullopt;

    GradeRecord record;
    record.wordId = word;
    record.grade = grade;
    record.previousFrequencyId = *frequency;
    // The old row and frequency_id must be read before the writes below replace them. Only the
    // stored values are moved out, so the state and the reason can still be used.
    if (std::optional<ReadRow> read = ReadStateRow(db, word)) {
        record.previousState = read->state;
        record.previousRow = std::move(read->stored);
        if (!read->state)
            std::cerr << "memory_state of word " << SignedWordId(word) << ": " << read->impossible.utf8_string()
                      << " is impossible; the word is treated as new" << std::endl;
    }
    // An impossible row leaves previousState empty, so the grade starts a new state and logs 0
    // elapsed days.
    record.newState = StateAfterGrade(record.previousState, grade, now, fsrs);
    const int elapsed = ElapsedSince(record.previousState, now);

    db.Execute(statements::RateWord(grade, word));
    db.Execute("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (?1, ?2, ?3, ?4)",
               {static_cast<long long>(SignedWordId(word)), static_cast<long long>(now), static_cast<long long>(grade),
                static_cast<double>(elapsed)});
    // Must come before WriteState: its insert could change what last_insert_rowid() returns, and
    // undo would then delete the wrong log row.
    db.ForEachRow("SELECT last_insert_rowid()", {}, [&record](const SqlRow& row) { record.logRowId = row.Int64(0); });
    WriteState(db, word, record.newState);
    return record;
}

} // namespace

std::optional<GradeRecord> RecordGrade(WordDatabase& db, WordId word, int grade, std::time_t now, const Fsrs& fsrs)
{
    // The tables must exist before RecordGradeWithin inserts into them.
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
    // Undoing first makes the new grade start from the state before the showing: a word with 5
    // reps has 6 after the first grade and 6 again after its replacement, not 7.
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

// Writes back absolute values, not differences, which is why the order matters: with grades A then
// B on one word, undoing A first and B second would leave the state that A gave.
void UndoGradeWithin(WordDatabase& db, const GradeRecord& record)
{
    const long long word = SignedWordId(record.wordId);
    db.Execute("UPDATE main SET frequency_id = ?1 WHERE id = ?2", {record.previousFrequencyId, word});
    db.Execute("DELETE FROM review_log WHERE id = ?1", {record.logRowId});
    // The stored row goes first, as it also covers an impossible one, for which previousState is
    // empty. The state alone serves a record that carries no stored row. With neither, the word
    // had no row, so the one the grade added is deleted.
    if (!record.previousRow.empty())
        WriteStoredRow(db, record.wordId, record.previousRow);
    else if (record.previousState)
        WriteState(db, record.wordId, *record.previousState);
    else
        db.Execute("DELETE FROM memory_state WHERE main_id = ?1", {word});
}

} // namespace review
