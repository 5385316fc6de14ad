// Stepping through the deck one card at a time.
#include "deck/DeckPosition.h"
#include "mainwindow/mainApp.h"
#include "store/Statements.h"

#include <wx/stattext.h>

#include <climits>

void mainApp::OnNextClick(wxCommandEvent&)
{
    Guarded([this] { StepTo(NextPosition(deckPosition, deckSize), true, true); });
}

void mainApp::OnPreviousClick(wxCommandEvent&)
{
    Guarded([this] { StepTo(PreviousPosition(deckPosition, deckSize), true, false); });
}

void mainApp::ShowCardAtSavedPosition()
{
    Guarded([this] {
        std::optional<int> saved;
        db.ForEachInt(statements::selectSavedPosition, [&saved](int position) { saved = position; });
        // Without a saved position the one the constructor set is moved on
        // by one, as a step forward would.
        StepTo(saved ? SavedStartPosition(*saved, deckSize) : NextPosition(deckPosition, deckSize), false, true);
    });
}

void mainApp::StepTo(int newPosition, bool countView, bool openExampleSearch)
{
    // Before the first deck there is nothing to step through.
    if (deckQuery.empty() && !reviewDeckChosen)
        return;
    if (const std::optional<Deck::WordId> id = deck.At(newPosition)) {
        const int wordId = static_cast<int>(*id);
        const CardData card = ReadCard(db, wordId);
        wxString viewCount;
        if (countView) {
            // A read-only database was reported at start-up; counting views
            // is not worth a message at every step.
            if (!db.IsReadOnly())
                db.Execute(statements::CountViewOf(wordId));
            db.ForEachInt(statements::SelectViewCountOf(wordId),
                          [&viewCount](int views) { viewCount = wxString::Format("Viewed: %d", views); });
        }
        ShowCard(card, openExampleSearch);
        currentWordId = *id;
        wordShown = true;
        ShowGradeTips();
        if (!viewCount.empty())
            viewCountText->SetLabel(viewCount);
    }
    // Moved only once the card is up, so that a failed step leaves the
    // learner where they were.
    deckPosition = newPosition;
    ShowPosition();
}

void mainApp::ShowPosition()
{
    positionText->SetLabel(wxString::Format("%lld", static_cast<long long>(deckPosition) + 1));
    // A longer number needs a wider label; without a new layout it would
    // run into the "of" beside it.
    positionText->GetParent()->Layout();
}
