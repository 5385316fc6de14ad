// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/ReviewRound.h"

namespace study {

// Carries the review deck from one graded card to the next. MoveOnAfterGrade turns the grade into
// a distance or into leaving the deck, notes the move for undo, and then shows the follower; other
// decks just step to the next card.
bool ComesBackToday(int grade, bool firstReview)
{
    return grade == review::gradeAgain || (firstReview && grade == review::gradeHard);
}

MoveOnOutcome MoveOnAfterGrade(StudySession& session, const review::GradeRecord& grade, undo::UndoEntry* undo)
{
    MoveOnOutcome outcome;
    if (session.Mode() != StudyMode::reviewDeck) {
        outcome.view = session.Next();
        return outcome;
    }
    // No previous state marks a first review: Hard (like Again) then returns after 5 cards, while
    // Hard on a later review leaves the deck.
    const bool comesBack = ComesBackToday(grade.grade, !grade.previousState);
    const std::optional<StudySession::Departure> departure =
        session.MoveOn(comesBack ? std::optional<int>(comeBackAfterCards) : std::nullopt, outcome.view);
    if (!departure)
        return outcome;
    if (undo != nullptr)
        undo->deckMove = undo::DeckMove{departure->from, departure->to};
    try {
        session.ShowFollower(outcome.view);
    } catch (const StoreError& fault) {
        outcome.followerFault = fault;
    }
    return outcome;
}

bool RoundFinished(const StudySession& session)
{
    return session.Mode() == StudyMode::reviewDeck && session.Size() == 0;
}

} // namespace study
