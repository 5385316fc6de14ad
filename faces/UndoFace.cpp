// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/UndoFace.h"

#include "store/Statements.h"
#include "study/Undo.h"
#include "ui/KeyTable.h"

#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

UndoFace::UndoFace(StudyHost& host) : host(host), controls(host.Controls())
{
    wxFrame& frame = host.Frame();
    note = dynamic_cast<wxStaticText*>(frame.FindWindow(XRCID("ID_UNDONOTE")));
    frame.Bind(wxEVT_MENU, &UndoFace::OnUndo, this, XRCID("ID_UNDO"));
    host.Keys().Add({{wxACCEL_CTRL, 'z', "ID_UNDO"}});
}

void UndoFace::ShowNote(const wxString& text)
{
    // A layout without the note still undoes; it only tells nothing.
    if (note == nullptr)
        return;
    note->SetLabel(text);
    note->SetToolTip(text);
    note->GetParent()->Layout();
}

void UndoFace::RecordRating(undo::UndoEntry entry)
{
    stack.Push(std::move(entry));
    ShowNote(wxEmptyString);
}

void UndoFace::RecordRegrade(undo::UndoEntry entry)
{
    stack.ReplaceTop(std::move(entry));
    ShowNote(wxEmptyString);
}

void UndoFace::RecordDeletion(undo::UndoEntry entry)
{
    ShowNote(wxString::Format(_(L"Deleted \u201C%s\u201D. Ctrl+Z brings it back."), entry.wordLabel));
    stack.Push(std::move(entry));
}

void UndoFace::ShowViewCountOf(Deck::WordId word)
{
    // The word back on display is not viewed anew, but the counter must not
    // go on showing the views of the card it replaces.
    host.Database().ForEachInt(statements::SelectViewCountOf(Deck::SignedId(word)), [this](int views) {
        controls.viewCountText->SetLabel(wxString::Format(_("Viewed: %d"), views));
    });
}

void UndoFace::OnUndo(wxCommandEvent&)
{
    host.Guarded([this] {
        StudySession& session = host.Session();
        const std::optional<study::UndoOutcome> undone = study::TakeBackLast(stack, session);
        if (!undone)
            return;
        ShowNote(undone->note);
        // A grade taken back, or a word back in the word list, changes what
        // is due and new.
        host.WordsChanged();
        const StudyView view = study::ShowUndone(session, *undone);
        if (!view.card)
            return;
        // To be rated anew: in recall mode it asks its question again.
        host.ShowView(view);
        if (undone->sameDeck)
            ShowViewCountOf(undone->entry.wordId);
    });
}
