// SPDX-License-Identifier: GPL-3.0-or-later
// Who else hears of the learner's changes once they are written: a journal
// that keeps them for other computers (sync/). None by default; the study
// rules then work exactly as without it.
#pragma once

#include "review/ReviewStore.h"
#include "undo/UndoStack.h"

#include <ctime>

namespace study {

class ChangeJournal {
public:
    virtual ~ChangeJournal() = default;
    // A journal keeps its own faults (a folder gone, a disk full): the
    // change stands in the word database whatever becomes of its record.
    virtual void Rated(WordDatabase& db, std::uint32_t word, int rating, const undo::RatingChange& before,
                       std::time_t at) noexcept = 0;
    virtual void Graded(WordDatabase& db, const review::GradeRecord& grade, bool replacedFirst,
                        std::time_t at) noexcept = 0;
    virtual void Deleted(WordDatabase& db, const undo::DeletionChange& deletion, std::time_t at) noexcept = 0;
    virtual void TookBack(WordDatabase& db, const undo::UndoEntry& entry, std::time_t at) noexcept = 0;
};

// The journal the study rules tell; nullptr: none. The caller keeps it
// alive while it is set.
void SetChangeJournal(ChangeJournal* journal);
ChangeJournal* CurrentChangeJournal();

} // namespace study
