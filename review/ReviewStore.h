// SPDX-License-Identifier: GPL-3.0-or-later
// A word's memory state and its review log in the database (tables
// memory_state and review_log, store/features.sql), and recording a grade so
// that it can be taken back.
//
// For undo/: RecordGrade() returns a GradeRecord holding all that UndoGrade()
// needs to put the database back as it stood before the grade, byte for byte:
// the word's previous memory_state row as it was stored, each value with its
// type, a row the scheduler cannot use too (text as its UTF-8 characters),
// or none, for a word graded the first time; the id of the review_log row the grade added, and the previous value
// of main.frequency_id. Take grades back in the reverse order they were made.
// UndoGradeWithin() does the same inside the caller's own transaction.
#pragma once

#include "store/Clock.h"
#include "review/Fsrs.h"
#include "store/WordDatabase.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

namespace review {

using WordId = std::uint32_t;

// One row of memory_state. Times are seconds since 1970 (UTC); due is the
// start of the local day from which the word is due.
struct StoredMemoryState {
    MemoryState memory;
    std::time_t due = 0;
    std::time_t lastReview = 0;
    // 64-bit, as SQLite keeps integers; a count at the maximum stays there.
    long long reps = 0;
    long long lapses = 0;

    bool operator==(const StoredMemoryState& other) const;
};

struct GradeRecord {
    WordId wordId = 0;
    int grade = 0;
    std::optional<StoredMemoryState> previousState; // none: the word was new, or its row impossible
    // The word's memory_state row as it was stored, stability to lapses, each
    // value with its own type (empty: the word had no row). Undo writes this
    // back, so that a row the scheduler could not use comes back as it was.
    std::vector<SqlValue> previousRow;
    long long logRowId = 0;
    SqlValue previousFrequencyId;                   // NULL or the integer it held
    StoredMemoryState newState;
};

// A memory_state row the scheduler can use: a stability that is a finite
// number above 0, a difficulty that is a number within [1, 10], a due and a
// last review that are integers. Any other row (a stability of 0, -5 or
// text, a difficulty of -Inf, a due of NULL ...) cannot have come from a
// grade; such a row counts as no state at all: the word is new, graded as
// new, and its row replaced by that grade's. possibleStateCondition is the
// same test as an SQL condition on memory_state's unqualified columns.
extern const char* const possibleStateCondition;

// None for a word never graded, a word whose row is impossible (see above),
// or a file without the tables. Throws StoreError.
std::optional<StoredMemoryState> ReadMemoryState(WordDatabase& db, WordId word);

// The state a grade at `now` gives: the scheduler's new memory state, due
// the start of the local day the grade's interval of NextIntervals() ends on.
StoredMemoryState StateAfterGrade(const std::optional<StoredMemoryState>& previous, int grade, std::time_t now,
                                  const Fsrs& fsrs = Fsrs());
// The interval in days each grade 1 to 4 would give now, in the order
// Fsrs::OrderedIntervals() keeps: the days the rating buttons' tips show.
std::array<int, 4> NextIntervals(const std::optional<StoredMemoryState>& previous, std::time_t now,
                                 const Fsrs& fsrs = Fsrs());

// Grades a word at `now`, in one transaction: the rating statement of the
// rating buttons (main.frequency_id = grade), a review_log row and the new
// memory_state row. Gives an older file the feature tables first. None when
// the word is not in the database (nothing is written then). A word whose
// memory_state row is impossible is graded as new (its log kept), and the
// reason goes once to standard error, the log of the run. Throws
// StoreError, for a read-only file with a message that says so.
std::optional<GradeRecord> RecordGrade(WordDatabase& db, WordId word, int grade, std::time_t now,
                                       const Fsrs& fsrs = Fsrs());
// A second grade on the same showing of a word: the first grade is taken
// back and this one recorded in its place, in one transaction, so that the
// showing counts as one review. The record's previous state is the one
// before the first grade: taking it back takes the showing back whole.
std::optional<GradeRecord> ReplaceGrade(WordDatabase& db, const GradeRecord& first, int grade, std::time_t now,
                                        const Fsrs& fsrs = Fsrs());
// Takes a grade back, in one transaction: frequency_id, the log row and the
// memory state as they were before it. Throws StoreError.
void UndoGrade(WordDatabase& db, const GradeRecord& record);
// The same statements inside a transaction the caller holds (an undo that
// puts back more than the grade, in one change).
void UndoGradeWithin(WordDatabase& db, const GradeRecord& record);

} // namespace review
