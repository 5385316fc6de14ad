// Building a deck when a category or a rating filter is picked, and at
// start-up for the category saved at the last quit.
#include "deck/DeckQueries.h"
#include "mainwindow/mainApp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

namespace {

wxString SelectedLabel(const wxChoice* choice)
{
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? wxString() : choice->GetString(selection);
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

void mainApp::BuildDeck(const wxString& query)
{
    // The ids are read once here; every step through the deck then takes
    // its word from memory instead of running the query with an OFFSET.
    std::vector<Deck::WordId> ids;
    db.ForEachInt(query, [&ids](int id) { ids.push_back(static_cast<Deck::WordId>(id)); });
    const int ratingFilter = ratingFilterChoice->GetSelection() > 0 ? ratingFilterChoice->GetSelection() : 0;
    deckQuery = query;
    deckSize = static_cast<int>(ids.size());
    deck.Reset(std::move(ids), randomOrderBox->GetValue(), ratingFilter);
}

void mainApp::ShowDeckSize()
{
    deckSizeText->SetLabel(wxString::Format("%d", deckSize));
    ofText->SetLabel("of");
    positionText->SetLabel("1");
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
    Guarded([&] {
        ratingFilterChoice->SetSelection(0);
        const wxString term = OrderTerm(randomOrderBox->GetValue());
        const wxString label = selectionIndex >= 0 && static_cast<unsigned>(selectionIndex) < categoryChoice->GetCount()
            ? categoryChoice->GetString(selectionIndex)
            : wxString();
        BuildDeck(CategoryDeckQuery(CategoryCodeFor(label), term));
        ShowDeckSize();
        ShowCardAtSavedPosition();
    });
    EnableStudyControls();
}

void mainApp::OnCategorySelect(wxCommandEvent& event)
{
    Guarded([&] {
        ratingFilterChoice->SetSelection(0);
        const wxString term = OrderTerm(randomOrderBox->GetValue());
        BuildDeck(CategoryDeckQuery(CategoryCodeFor(event.GetString()), term));
        ShowDeckSize();
        deckPosition = -1;
        OnNextClick(event);
    });
    EnableStudyControls();
}

void mainApp::OnRatingFilterSelect(wxCommandEvent& event)
{
    Guarded([&] {
        const wxString term = OrderTerm(randomOrderBox->GetValue());
        const int rating = ratingFilterChoice->GetSelection() > 0 ? ratingFilterChoice->GetSelection() : 0;
        BuildDeck(RatingFilterDeckQuery(rating, CategoryCodeFor(SelectedLabel(categoryChoice)), term));
        if (deckSize == 0) {
            wxMessageBox("There's no word in that frequency category, switching back to ALL",
                         wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
            ratingFilterChoice->SetSelection(0);
            BuildDeck(QualifiedCategoryDeckQuery(CategoryCodeFor(SelectedLabel(categoryChoice)), term));
        }
        ShowDeckSize();
        deckPosition = -1;
        OnNextClick(event);
    });
}
