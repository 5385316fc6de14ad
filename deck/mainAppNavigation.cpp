// SPDX-License-Identifier: GPL-3.0-or-later
// Stepping through the deck one card at a time.
#include "deck/SavedPlace.h"
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"

#include <wx/stattext.h>

void mainApp::OnNextClick(wxCommandEvent&)
{
    Guarded([this] { ShowView(session.Next()); });
}

void mainApp::OnPreviousClick(wxCommandEvent&)
{
    Guarded([this] { ShowView(session.Previous()); });
}

void mainApp::ShowCardAtSavedPosition()
{
    Guarded([this] {
        const SavedPlace saved = ReadSavedPlace(db);
        ShowView(session.Restore(saved.position, saved.word));
    });
}

void mainApp::ShowView(const StudyView& view)
{
    // Before the first deck there is nothing to step through.
    if (!session.HasDeck())
        return;
    if (view.card) {
        faces->recall.Present(view);
        faces->review.ShowGradeTips();
    } else if (view.clearCard) {
        ClearCard();
        faces->recall.NoCard();
    }
    if (!view.viewCount.empty())
        viewCountText->SetLabel(view.viewCount);
    const wxString size = wxString::Format("%d", view.size);
    if (deckSizeText->GetLabel() != size)
        deckSizeText->SetLabel(size);
    ShowPosition();
}

void mainApp::ShowPosition()
{
    // A deck a feature made (a finished review round) may be empty: it has
    // no first card to name.
    const bool emptyFeatureDeck = session.Mode() != StudyMode::categoryDeck && session.Size() == 0;
    positionText->SetLabel(
        emptyFeatureDeck ? wxString("0") : wxString::Format("%lld", static_cast<long long>(session.Position()) + 1));
    // A longer number needs a wider label; without a new layout it would
    // run into the "of" beside it.
    positionText->GetParent()->Layout();
}
