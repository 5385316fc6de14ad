// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the word on display with what undo needs to bring it back: its
// rows as stored, and where the session had it in its deck.
#pragma once

#include "deck/StudySession.h"
#include "undo/UndoStack.h"

#include <optional>

namespace study {

struct DeletionOutcome {
    // What brings the word back; none when no word was on display.
    std::optional<undo::UndoEntry> undo;
    // What the window shows now: the follower, or the empty page.
    StudyView view;
    // A deletion stands once it is made: when the follower could not be
    // read, the fault is here (the page is empty) for the caller to report.
    std::optional<StoreError> followerFault;
};

// Throws StoreError only when nothing was deleted.
DeletionOutcome DeleteWordOnDisplay(StudySession& session);

} // namespace study
