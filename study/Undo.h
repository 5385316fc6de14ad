// SPDX-License-Identifier: GPL-3.0-or-later
// Replaying an undo: the newest change of the stack taken back in the
// database, the deck given its word again, and where the word comes back on
// display.
#pragma once

#include "deck/StudySession.h"
#include "undo/UndoStack.h"

#include <optional>

namespace study {

struct UndoOutcome {
    undo::UndoEntry entry;
    // What the note under the card says now (empty after a rating).
    wxString note;
    // The change was made in the deck on display: the word comes back at
    // its place there (ShowUndone).
    bool sameDeck = false;
};

// Takes the newest entry back, in one transaction, and off the stack once
// the database is back as it was: a fault in showing the word afterwards
// must not let it be put back twice. None when the stack is empty. Throws
// StoreError with the stack and the database unchanged.
std::optional<UndoOutcome> TakeBackLast(undo::UndoStack& stack, StudySession& session);

// The word back on display at its place, to be rated anew: no view is
// counted. Outside its deck only a word on display is drawn again; else no
// card. Throws StoreError.
StudyView ShowUndone(StudySession& session, const UndoOutcome& outcome);

} // namespace study
