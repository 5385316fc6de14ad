// Building a deck when a category or a rating filter is picked, and at
// start-up for the category saved at the last quit.
#include "deck/DeckLoad.h"
#include "mainwindow/mainApp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace {

// The empty label, which names no deck, for an index the choice lacks.
wxString LabelAt(const wxChoice* choice, int index)
{
    return index >= 0 && static_cast<unsigned>(index) < choice->GetCount() ? choice->GetString(index) : wxString();
}

wxString SelectedLabel(const wxChoice* choice)
{
    return LabelAt(choice, choice->GetSelection());
}

} // namespace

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
    std::vector<Deck::WordId> ids = LoadDeckIds(db, definition);
    deckQuery = definition.query;
    deckSize = static_cast<int>(ids.size());
    deck.Reset(std::move(ids), definition.randomOrder, definition.ratingFilter);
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
}

void mainApp::ApplyCategory(int selectionIndex)
{
    if (selectionIndex == reviewDeckIndex) {
        Guarded([this] { ChooseReviewDeck(true); });
        EnableStudyControls();
        ratingFilterChoice->Disable();
        return;
    }
    Guarded([&] {
        RememberNewWordSource(selectionIndex, 0);
        ratingFilterChoice->SetSelection(0);
        const wxString label = LabelAt(categoryChoice, selectionIndex);
        BuildDeck(CategoryDeck(CategoryCodeFor(label), randomOrderBox->GetValue()));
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
        deckPosition = -1;
        OnNextClick(event);
    });
    EnableStudyControls();
}

void mainApp::OnRatingFilterSelect(wxCommandEvent& event)
{
    Guarded([&] {
        const bool randomOrder = randomOrderBox->GetValue();
        const int rating = ratingFilterChoice->GetSelection() > 0 ? ratingFilterChoice->GetSelection() : 0;
        BuildDeck(RatingFilterDeck(rating, CategoryCodeFor(SelectedLabel(categoryChoice)), randomOrder));
        if (deckSize == 0) {
            wxMessageBox("There's no word in that frequency category, switching back to ALL",
                         wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
            ratingFilterChoice->SetSelection(0);
            BuildDeck(RatingFilterDeck(0, CategoryCodeFor(SelectedLabel(categoryChoice)), randomOrder));
        }
        RememberNewWordSource(categoryChoice->GetSelection(), ratingFilterChoice->GetSelection());
        ShowDeckSize();
        deckPosition = -1;
        OnNextClick(event);
    });
}

void mainApp::UseIdDeck(std::vector<Deck::WordId> ids, bool countFirstView)
{
    // No SQL text stands for a list of ids.
    deckQuery.clear();
    deckSize = static_cast<int>(ids.size());
    deck.Reset(std::move(ids), false, 0);
    ShowDeckSize();
    StepTo(0, countFirstView, true);
}
