// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/Rating.h"

#include "review/FsrsWeights.h"
#include "study/ChangeJournal.h"

namespace study {

// Decides whether a rating counts as a grade, writes it, and returns what undo needs.
// RateWordOnDisplay has two paths: a grade goes through the review store and the session is told
// afterwards, while a plain rating goes through the session itself, with the old value read first.
// On both, the journal hears of a change after it is written, and the undo entry takes its place
// from the session.
RatingKind KindOfRating(StudyMode mode, bool recallHidesAnswers)
{
    return mode == StudyMode::reviewDeck || recallHidesAnswers ? RatingKind::grade : RatingKind::rating;
}

undo::UndoEntry UndoEntryAtDisplay(const StudySession& session,
                                   std::variant<undo::RatingChange, undo::DeletionChange> change)
{
    undo::UndoEntry entry;
    entry.wordId = session.WordOnDisplay().value_or(0);
    entry.place = {static_cast<long long>(session.DeckBuild()), session.Position()};
    entry.change = std::move(change);
    return entry;
}

RatingOutcome RateWordOnDisplay(StudySession& session, int rating, RatingKind kind, std::time_t now,
                                ShowingGrade& showingGrade)
{
    RatingOutcome outcome;
    const std::optional<Deck::WordId> word = session.WordOnDisplay();
    if (!word)
        return outcome;
    if (kind == RatingKind::grade) {
        // The grade writes the same rating, in one change with its log entry
        // and the word's memory state.
        const std::optional<review::GradeRecord>& first = showingGrade.record;
        // The same showing and the same word must both match; a card shown again gets a new
        // review, not a replacement.
        outcome.replacedGrade = first && showingGrade.showing == session.Showing() && first->wordId == *word;
        const review::Fsrs fsrs = review::SchedulerFsrs(session.Database());
        outcome.grade = outcome.replacedGrade ? review::ReplaceGrade(session.Database(), *first, rating, now, fsrs)
                                              : review::RecordGrade(session.Database(), *word, rating, now, fsrs);
        // No record from a first grade means that the word has no main row, so the outcome stops
        // here with nothing rated.
        if (!outcome.grade && !outcome.replacedGrade) {
            outcome.wordGone = true;
            showingGrade = {};
            return outcome;
        }
        session.RatingRecorded(rating);
        outcome.rated = true;
        if (outcome.grade) {
            if (ChangeJournal* journal = CurrentChangeJournal())
                journal->Graded(session.Database(), *outcome.grade, outcome.replacedGrade, now);
            // The new record takes over, so a third grade on this showing replaces the second one.
            showingGrade = {session.Showing(), outcome.grade};
            outcome.undo = UndoEntryAtDisplay(session, undo::RatingBefore(*outcome.grade));
        } else if (!outcome.replacedGrade) {
            showingGrade = {};
        }
        // A word gone meanwhile kept its first grade, and its entry.
        outcome.replacedGrade = outcome.replacedGrade && outcome.grade;
        return outcome;
    }
    // After a plain rating, the next grade on the same showing starts a new record instead of
    // replacing an older one.
    showingGrade = {};
    undo::RatingChange before = undo::RatingBefore(session.Database(), *word);
    // An empty previousRating stands for a missing row, not for an unrated word.
    if (!before.previousRating) {
        outcome.wordGone = true;
        return outcome;
    }
    outcome.rated = session.Rate(rating);
    if (outcome.rated) {
        if (ChangeJournal* journal = CurrentChangeJournal())
            journal->Rated(session.Database(), *word, rating, before, now);
        outcome.undo = UndoEntryAtDisplay(session, std::move(before));
    }
    return outcome;
}

} // namespace study
