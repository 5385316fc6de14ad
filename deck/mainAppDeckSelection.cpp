// SPDX-License-Identifier: GPL-3.0-or-later
// Building a deck when a category or a rating filter is picked, and at
// start-up for the category saved at the last quit.
#include "deck/DeckLoad.h"
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/translation.h>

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
    const CommonWordChoice choice = faces->commonWords.Choice();
    const DeckDefinition deck = WithCommonWords(definition, choice);
    // Then narrowed to the kanji limit chosen, a step of its own on the ids.
    session.SetDeck(deck, faces->kanji.Narrow(db, LoadCommonDeckIds(db, definition, choice)));
    DeckChanged();
}

void mainApp::ShowDeckSize()
{
    deckSizeText->SetLabel(wxString::Format("%d", session.Size()));
    ofText->SetLabel(_("of"));
    positionText->SetLabel("1");
    deckSizeText->GetParent()->Layout();
}

void mainApp::EnableStudyControls()
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{nextButton, previousButton, rate1Button, rate2Button,
                                                             rate3Button, rate4Button, deleteButton,
                                                             ratingFilterChoice})
        control->Enable();
    // A question on display keeps the rating buttons off until its answer,
    // a finished review round for good.
    faces->recall.EnableControls();
    faces->review.ShowFinishedIfDone();
}

void mainApp::ApplyCategory(int selectionIndex, std::optional<int> savedRatingFilter)
{
    if (selectionIndex == faces->review.DeckIndex()) {
        Guarded([this] { faces->review.Choose(CountView::no); });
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
        if (!savedRatingFilter || session.Size() == 0) {
            ratingFilterChoice->SetSelection(0);
            BuildDeck(CategoryDeck(code, randomOrder));
        }
        faces->review.RememberNewWordSource(selectionIndex, ratingFilterChoice->GetSelection());
        ShowDeckSize();
        ShowCardAtSavedPosition();
    });
    EnableStudyControls();
}

void mainApp::OnCategorySelect(wxCommandEvent& event)
{
    if (event.GetSelection() == faces->review.DeckIndex()) {
        Guarded([this] { faces->review.Choose(CountView::yes); });
        EnableStudyControls();
        // The rating filter narrows category decks; the review deck is made
        // by the scheduler.
        ratingFilterChoice->Disable();
        return;
    }
    faces->review.RememberNewWordSource(event.GetSelection(), 0);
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
        if (session.Size() == 0) {
            wxMessageBox(_("There's no word in that frequency category, switching back to ALL"),
                         wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
            ratingFilterChoice->SetSelection(0);
            BuildDeck(RatingFilterDeck(0, code, randomOrder));
        }
        faces->review.RememberNewWordSource(categoryChoice->GetSelection(), ratingFilterChoice->GetSelection());
        ShowDeckSize();
        ShowView(session.First());
    });
}

void mainApp::StudyIds(StudyMode mode, std::vector<Deck::WordId> ids, CountView firstView)
{
    session.SetDeck(mode, std::move(ids));
    DeckChanged();
    ShowDeckSize();
    ShowView(session.MoveTo(0, firstView, OpenExampleSearch::yes));
}

void mainApp::ShowReturnedDeck(const wxString& viewCount)
{
    DeckChanged();
    ratingFilterChoice->Enable(session.Mode() == StudyMode::categoryDeck);
    Guarded([&] {
        ShowDeckSize();
        // The card left, read again: nothing is counted, no browser opens.
        ShowView(session.Redraw());
        viewCountText->SetLabel(viewCount);
    });
}

void mainApp::RebuildCategoryDeck()
{
    // The review and search decks are not built from a category; the
    // choice applies to the next deck picked.
    if (session.Mode() != StudyMode::categoryDeck)
        return;
    Guarded([this] {
        const DeckDefinition& current = session.Definition();
        const wxString code = CategoryCodeFor(categoryChoice->GetStringSelection());
        const bool randomOrder = randomOrderBox->GetValue();
        BuildDeck(current.byRatingFilter ? RatingFilterDeck(current.ratingFilter, code, randomOrder)
                                         : CategoryDeck(code, randomOrder));
        ShowDeckSize();
        ShowView(session.First());
    });
}

std::vector<Deck::WordId> mainApp::CategoryDeckIds(int categoryIndex, int ratingFilter)
{
    const wxString code = CategoryCodeFor(CategoryLabelAt(categoryIndex));
    const bool randomOrder = randomOrderBox->GetValue();
    const DeckDefinition deck =
        ratingFilter > 0 ? RatingFilterDeck(ratingFilter, code, randomOrder) : CategoryDeck(code, randomOrder);
    return LoadCommonDeckIds(db, deck, faces->commonWords.Choice());
}
