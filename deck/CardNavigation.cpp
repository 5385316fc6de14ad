// Stepping through the deck one card at a time.
#include "deck/SavedPlace.h"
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
        PresentCard(*view.card, view.openExampleSearch, view.redrawn);
        ShowGradeTips();
    } else if (view.clearCard) {
        ClearCard();
        NoCardPresented();
    }
    if (!view.viewCount.empty())
        viewCountText->SetLabel(view.viewCount);
    deckQuery = session.Definition().query;
    deckPosition = view.position;
    if (const std::optional<Deck::WordId> word = session.WordOnDisplay())
        currentWordId = *word;
    if (deckSize != view.size) {
        deckSize = view.size;
        deckSizeText->SetLabel(wxString::Format("%d", deckSize));
    }
    ShowPosition();
}

void mainApp::ShowPosition()
{
    positionText->SetLabel(wxString::Format("%lld", static_cast<long long>(deckPosition) + 1));
    // A longer number needs a wider label; without a new layout it would
    // run into the "of" beside it.
    positionText->GetParent()->Layout();
}
