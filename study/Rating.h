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

struct RatingOutcome {
    // The word on display took the rating; its buttons show it now.
    bool rated = false;
    // What takes it back; none when nothing was written (no main row).
    std::optional<undo::UndoEntry> undo;
    // The scheduler's record, when the rating was a grade.
    std::optional<review::GradeRecord> grade;
};

// Nothing when no word is on display. Throws StoreError with nothing
// written.
RatingOutcome RateWordOnDisplay(StudySession& session, int rating, RatingKind kind, std::time_t now);

// The undo entry of a change of the word on display, at its place.
undo::UndoEntry UndoEntryAtDisplay(const StudySession& session,
                                   std::variant<undo::RatingChange, undo::DeletionChange> change);

} // namespace study
