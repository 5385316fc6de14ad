// SPDX-License-Identifier: GPL-3.0-or-later
// The face of undo/ on the main window: Ctrl+Z takes back the last rating
// or deletion (study/Undo), puts the word back on display at its place, and
// the note under the card says what happened.
#pragma once

#include "faces/StudyHost.h"
#include "undo/UndoStack.h"

class wxCommandEvent;
class wxStaticText;

class UndoFace {
public:
    explicit UndoFace(StudyHost& host);

    const undo::UndoStack& Stack() const { return stack; }
    void RecordRating(undo::UndoEntry entry);
    // A grade that replaced the grade before it on the same showing.
    void RecordRegrade(undo::UndoEntry entry);
    void RecordDeletion(undo::UndoEntry entry);

private:
    void OnUndo(wxCommandEvent& event);
    void ShowNote(const wxString& note);
    void ShowViewCountOf(Deck::WordId word);

    StudyHost& host;
    const StudyControls controls;
    undo::UndoStack stack;
    wxStaticText* note = nullptr;
};
