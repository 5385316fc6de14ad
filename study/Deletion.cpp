// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/Deletion.h"

#include "study/ChangeJournal.h"
#include "study/Rating.h"
#include "store/Clock.h"

namespace study {

// Deletes the word on display in an order that keeps undo possible: rows and place are read first,
// then the session deletes, then the journal is told, and last the follower is shown. A fault in
// that last step goes into the outcome instead of being thrown, because the deletion already
// stands.
DeletionOutcome DeleteWordOnDisplay(StudySession& session)
{
    DeletionOutcome outcome;
    const std::optional<Deck::WordId> word = session.WordOnDisplay();
    if (!word)
        return outcome;
    // The rows are read before they go, and the place while the word is on
    // display.
    undo::DeletionChange change{undo::SnapshotWord(session.Database(), *word), {}};
    // Built with an empty change just to catch the place; the real change replaces it below.
    undo::UndoEntry entry = UndoEntryAtDisplay(session, undo::DeletionChange{});
    std::optional<StudySession::Deletion> deletion = session.DeleteOnDisplay(outcome.view);
    if (!deletion)
        return outcome;
    change.deckIndexes = std::move(deletion->deckIndexes);
    if (ChangeJournal* journal = CurrentChangeJournal())
        journal->Deleted(session.Database(), change, ProgramClock().Now());
    // The label is made from the rows before change is moved away.
    entry.wordLabel = undo::WordLabel(change.rows);
    entry.change = std::move(change);
    outcome.undo = std::move(entry);
    try {
        session.ShowFollower(outcome.view);
    } catch (const StoreError& fault) {
        outcome.followerFault = fault;
    }
    return outcome;
}

} // namespace study
