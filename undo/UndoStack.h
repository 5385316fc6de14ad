// SPDX-License-Identifier: GPL-3.0-or-later
// What Ctrl+Z can take back: the last ratings and deletions, newest first.
// Each entry holds all it needs to put the database back as it was before
// the change, and the place in the deck where the word was on display.
#pragma once

#include "review/ReviewStore.h"
#include "undo/WordSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

namespace undo {

struct RatingChange {
    // main.frequency_id as stored before the rating (any value, NULL
    // included); none when the word had no main row, so the rating
    // changed nothing.
    std::optional<SqlValue> previousRating;
    // Takes back what the scheduler recorded for the grade (its log entry
    // and the word's memory state), inside the undo's transaction; empty
    // when the rating was no grade.
    std::function<void(WordDatabase&)> undoGrade;
};

struct DeletionChange {
    WordSnapshot rows;
    // Where the word stood in the deck's list of ids, as the session's
    // deletion found them (StudySession::Deletion).
    std::vector<std::size_t> deckIndexes;
};

// Where the word was when it was rated or deleted: the deck (by the number
// of its build) and the position in it.
struct StudyPlace {
    long long deckBuild = 0;
    int position = 0;
};

// A grade after which the review deck moved on: where the word stood, and
// where it went to come back later today (none: it left the deck).
struct DeckMove {
    std::size_t from = 0;
    std::optional<std::size_t> to;
};

struct UndoEntry {
    std::uint32_t wordId = 0;
    wxString wordLabel; // how the note names the word
    StudyPlace place;
    std::variant<RatingChange, DeletionChange> change;
    std::optional<DeckMove> deckMove;
};

class UndoStack {
public:
    // Deep enough for any run of slips, small enough that the snapshots it
    // keeps cost nothing worth counting.
    static constexpr std::size_t depth = 100;

    void Push(UndoEntry entry);
    // In place of the newest entry (a grade that replaced the one before it
    // on the same showing); pushed when the stack is empty.
    void ReplaceTop(UndoEntry entry);
    // The newest entry, kept until Pop(): an undo that fails stays undoable.
    const UndoEntry* Top() const;
    void Pop();
    bool Empty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }

private:
    std::deque<UndoEntry> entries;
};

// Throw StoreError.
RatingChange RatingBefore(WordDatabase& db, std::uint32_t wordId);
// A rating that the scheduler recorded as a grade: taking it back also takes
// back its log entry and the word's memory state.
RatingChange RatingBefore(const review::GradeRecord& grade);
// Puts the database back as it was before the entry's change, in one
// transaction.
void TakeBack(WordDatabase& db, const UndoEntry& entry);

// The word as the note names it: its first written form, else its first
// reading, else its number.
wxString WordLabel(const WordSnapshot& rows);

} // namespace undo
