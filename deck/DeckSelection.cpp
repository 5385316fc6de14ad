// Building a deck when a category or a rating filter is picked, and at
// start-up for the category saved at the last quit.
#include "deck/DeckLoad.h"
#include "mainwindow/mainApp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

bool mainApp::HasCategoryIndex(int index) const
{
    return index >= 0 && static_cast<unsigned>(index) < categoryChoice->GetCount();
}

// The empty label, which names no deck, for an index the choice lacks.
wxString mainApp::CategoryLabelAt(int index) const
{
    return HasCategoryIndex(index) ? categoryChoice->GetString(index) : wxString();
}

void mainApp::FillCategoryTable()
{
    ::FillCategoryTable(categoryCodes);
}

wxString mainApp::CategoryCodeFor(const wxString& label) const
{
    return ::CategoryCodeFor(categoryCodes, label);
}

void mainApp::BuildDeck(const DeckDefinition& definition)
{
    // The ids are read once here; every step through the deck then takes
    // its word from memory instead of running the query with an OFFSET.
    // Narrowed to the common words or ordered by frequency when the learner
    // asked for it; otherwise exactly the deck described.
    const CommonWordChoice choice = CommonChoice();
    const DeckDefinition deck = WithCommonWords(definition, choice);
    session.SetDeck(deck, LoadCommonDeckIds(db, definition, choice));
    ForgetLeftDeck();
    deckQuery = deck.query;
    deckSize = session.Size();
}

void mainApp::ShowDeckSize()
{
    deckSizeText->SetLabel(wxString::Format("%d", deckSize));
    ofText->SetLabel("of");
    positionText->SetLabel("1");
    deckSizeText->GetParent()->Layout();
}

void mainApp::EnableStudyControls()
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{nextButton, previousButton, rate1Button, rate2Button,
                                                             rate3Button, rate4Button, deleteButton,
                                                             ratingFilterChoice})
        control->Enable();
    // A question on display keeps the rating buttons off until its answer.
    EnableRecallControls();
}

void mainApp::ApplyCategory(int selectionIndex, std::optional<int> savedRatingFilter)
{
    if (selectionIndex == reviewDeckIndex) {
        Guarded([this] { ChooseReviewDeck(true); });
        EnableStudyControls();
        ratingFilterChoice->Disable();
        return;
    }
    Guarded([&] {
        ratingFilterChoice->SetSelection(0);
        const wxString code = CategoryCodeFor(CategoryLabelAt(selectionIndex));
        const bool randomOrder = randomOrderBox->GetValue();
        // The deck the learner quit in was built by the rating filter: the
        // same filter builds it again, unless no word of it is left.
        if (savedRatingFilter) {
            BuildDeck(RatingFilterDeck(*savedRatingFilter, code, randomOrder));
            ratingFilterChoice->SetSelection(*savedRatingFilter);
        }
        if (!savedRatingFilter || deckSize == 0) {
            ratingFilterChoice->SetSelection(0);
            BuildDeck(CategoryDeck(code, randomOrder));
        }
        RememberNewWordSource(selectionIndex, ratingFilterChoice->GetSelection());
        ShowDeckSize();
        ShowCardAtSavedPosition();
    });
    EnableStudyControls();
}

void mainApp::OnCategorySelect(wxCommandEvent& event)
{
    if (event.GetSelection() == reviewDeckIndex) {
        Guarded([this] { ChooseReviewDeck(false); });
        EnableStudyControls();
        // The rating filter narrows category decks; the review deck is made
        // by the scheduler.
        ratingFilterChoice->Disable();
        return;
    }
    LeaveReviewDeck();
    RememberNewWordSource(event.GetSelection(), 0);
    Guarded([&] {
        ratingFilterChoice->SetSelection(0);
        BuildDeck(CategoryDeck(CategoryCodeFor(event.GetString()), randomOrderBox->GetValue()));
        ShowDeckSize();
        ShowView(session.First());
    });
    EnableStudyControls();
}

void mainApp::OnRatingFilterSelect(wxCommandEvent&)
{
    Guarded([&] {
        const bool randomOrder = randomOrderBox->GetValue();
        const int rating = ratingFilterChoice->GetSelection() > 0 ? ratingFilterChoice->GetSelection() : 0;
        const wxString code = CategoryCodeFor(CategoryLabelAt(categoryChoice->GetSelection()));
        BuildDeck(RatingFilterDeck(rating, code, randomOrder));
        if (deckSize == 0) {
            wxMessageBox("There's no word in that frequency category, switching back to ALL",
                         wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
            ratingFilterChoice->SetSelection(0);
            BuildDeck(RatingFilterDeck(0, code, randomOrder));
        }
        RememberNewWordSource(categoryChoice->GetSelection(), ratingFilterChoice->GetSelection());
        ShowDeckSize();
        ShowView(session.First());
    });
}

void mainApp::UseIdDeck(std::vector<Deck::WordId> ids, bool countFirstView)
{
    ForgetLeftDeck();
    session.SetDeck(std::move(ids), false);
    // No SQL text stands for a list of ids.
    deckQuery.clear();
    deckSize = session.Size();
    ShowDeckSize();
    ShowView(session.MoveTo(0, countFirstView, true));
}
