// SPDX-License-Identifier: GPL-3.0-or-later
// The review deck as a round a learner can finish: with "Next card after a
// grade", a word graded for today leaves the deck as the next card comes, a
// forgotten word comes back a few cards on, and when no word is left the
// round is done.
#pragma once

#include "deck/StudySession.h"
#include "review/ReviewStore.h"
#include "undo/UndoStack.h"

#include <optional>

namespace study {

// A forgotten word comes back this many cards on (at the end of the deck
// when fewer are left), until it is remembered.
constexpr int comeBackAfterCards = 5;

// Whether a grade in the review deck brings the word back later today:
// Again, and for a word graded the first time Hard too.
bool ComesBackToday(int grade, bool firstReview);

struct MoveOnOutcome {
    // The next card, or the empty page of a deck left empty.
    StudyView view;
    // The word moved on even when the next card could not be read: the
    // fault is here for the caller to report.
    std::optional<StoreError> followerFault;
};

// After a grade of the word on display, the next card: in the review deck
// the word leaves the deck or comes back later (undo, when given, learns
// where it went, to put it back); in another deck the step Next takes.
// Throws StoreError only before anything changed.
MoveOnOutcome MoveOnAfterGrade(StudySession& session, const review::GradeRecord& grade, undo::UndoEntry* undo);

// In the review deck: no word left, every one graded for today.
bool RoundFinished(const StudySession& session);

} // namespace study
