// SPDX-License-Identifier: GPL-3.0-or-later
// Rating the word on display: a plain rating, or a grade of the scheduler
// written with its review-log entry and the word's memory state; either way
// with what undo needs to take it back.
#pragma once

#include "deck/StudySession.h"
#include "review/ReviewStore.h"
#include "undo/UndoStack.h"

#include <ctime>
#include <optional>

namespace study {

enum class RatingKind { rating, grade };

// A rating is a grade in the review deck, and while recall mode hides the
// answers: the learner has answered from memory. Everywhere else it is the
// plain rating it always was.
RatingKind KindOfRating(StudyMode mode, bool recallHidesAnswers);

// The grade given on the showing of the card now on display: a second grade
// of that showing replaces it, so that one showing is one review.
struct ShowingGrade {
    unsigned long long showing = 0;
    std::optional<review::GradeRecord> record;
};

struct RatingOutcome {
    // The word on display took the rating; its buttons show it now.
    bool rated = false;
    // What takes it back; none when nothing was written (no main row).
    std::optional<undo::UndoEntry> undo;
    // The scheduler's record, when the rating was a grade.
    std::optional<review::GradeRecord> grade;
    // The grade replaced the showing's first grade: its undo entry takes
    // both back, and stands in place of the first one's.
    bool replacedGrade = false;
    // The word on display has no row in the word list any more (another
    // program deleted it): nothing was written, nothing is rated.
    bool wordGone = false;
};

// Nothing when no word is on display. A grade keeps its record in
// showingGrade; a rating clears it. Throws StoreError with nothing written.
RatingOutcome RateWordOnDisplay(StudySession& session, int rating, RatingKind kind, std::time_t now,
                                ShowingGrade& showingGrade);

// The undo entry of a change of the word on display, at its place.
undo::UndoEntry UndoEntryAtDisplay(const StudySession& session,
                                   std::variant<undo::RatingChange, undo::DeletionChange> change);

} // namespace study
