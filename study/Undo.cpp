// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/Undo.h"

#include "store/Clock.h"
#include "study/ChangeJournal.h"

namespace study {

// Takes back the newest change in two calls: TakeBackLast restores the database, pops the entry,
// tells the journal and mends the deck, and ShowUndone then picks the card to draw from the
// outcome. Stored deck positions are used only when the deck's build number still matches the
// entry's, as they mean nothing in another deck.
std::optional<UndoOutcome> TakeBackLast(undo::UndoStack& stack, StudySession& session)
{
    if (stack.Empty())
        return std::nullopt;
    // The entry is copied, since Pop() below takes it off the stack while the rest still needs it.
    UndoOutcome outcome{*stack.Top(), {}, false};
    const undo::UndoEntry& entry = outcome.entry;
    undo::TakeBack(session.Database(), entry);
    stack.Pop();
    if (ChangeJournal* journal = CurrentChangeJournal())
        journal->TookBack(session.Database(), entry, ProgramClock().Now());
    outcome.sameDeck = session.HasDeck() && entry.place.deckBuild == static_cast<long long>(session.DeckBuild());
    if (const auto* deletion = std::get_if<undo::DeletionChange>(&entry.change)) {
        outcome.note = wxString::Format(outcome.sameDeck ? L"\u201C%s\u201D is back."
                                                         : L"\u201C%s\u201D is back in the word list.",
                                        entry.wordLabel);
        if (outcome.sameDeck) {
            // The word may have stood in the deck at several places, so it goes back in at each.
            for (const std::size_t index : deletion->deckIndexes)
                session.Reinsert(entry.wordId, index);
        }
        return outcome;
    }
    // The later place is cleared first: with from 2 and to 7, putting the word back at 2 first
    // would shift the other one to 8.
    if (outcome.sameDeck && entry.deckMove) {
        // Back to where it stood, and not again later today.
        if (entry.deckMove->to)
            session.RemoveAt(entry.wordId, *entry.deckMove->to);
        session.Reinsert(entry.wordId, entry.deckMove->from);
    }
    const undo::RatingChange& rating = std::get<undo::RatingChange>(entry.change);
    if (rating.previousRating) {
        // A rated deck takes the word back in when its old rating was the
        // deck's.
        const auto* stored = std::get_if<long long>(&*rating.previousRating);
        // A stored rating that is not an integer is passed on as 0.
        session.RatingTakenBack(entry.wordId, stored != nullptr ? static_cast<int>(*stored) : 0);
    }
    return outcome;
}

StudyView ShowUndone(StudySession& session, const UndoOutcome& outcome)
{
    const undo::UndoEntry& entry = outcome.entry;
    if (outcome.sameDeck)
        return session.ShowWordAt(entry.wordId, entry.place.position, CountView::no);
    if (session.WordOnDisplay() == entry.wordId)
        return session.Redraw();
    return {};
}

} // namespace study
