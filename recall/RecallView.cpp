// Recall mode in the main window: the question page of a new card, the
// answer on Space, Enter or "Show answer", and the two settings.
#include "mainwindow/mainApp.h"
#include "recall/RecallMode.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/xrc/xmlres.h>

namespace {

int DirectionIndex(RecallDirection direction)
{
    return direction == RecallDirection::englishToJapanese ? 1 : 0;
}

} // namespace

void mainApp::SetUpRecall()
{
    hideAnswerBox = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("ID_HIDEANSWER")));
    directionChoice = dynamic_cast<wxChoice*>(FindWindow(XRCID("ID_DIRECTION")));
    showAnswerButton = dynamic_cast<wxButton*>(FindWindow(XRCID("ID_SHOWANSWER")));
    // A layout without them has no recall mode: every card is shown whole.
    if (hideAnswerBox == nullptr || directionChoice == nullptr || showAnswerButton == nullptr)
        return;
    Bind(wxEVT_CHECKBOX, &mainApp::OnHideAnswerToggle, this, XRCID("ID_HIDEANSWER"));
    Bind(wxEVT_CHOICE, &mainApp::OnDirectionSelect, this, XRCID("ID_DIRECTION"));
    Bind(wxEVT_BUTTON, &mainApp::OnShowAnswerClick, this, XRCID("ID_SHOWANSWER"));
    LoadRecallSettings(db, recall);
    hideAnswerBox->SetValue(recall.HidesAnswers());
    directionChoice->SetSelection(DirectionIndex(recall.Direction()));
}

void mainApp::PresentCard(const CardData& card, bool openExampleSearch, bool redrawn)
{
    if (!redrawn)
        recall.CardShown();
    if (!recall.AnswerHidden()) {
        RenderCard(card, openExampleSearch);
        hiddenCard.reset();
    } else {
        // The rating colours are no part of the answer; the example search
        // would give the readings away, so it waits for the answer.
        if (card.hasRating)
            HighlightRating(card.rating);
        cardPage->SetPage(QuestionPageText(card.content, recall.Direction()));
        hiddenCard = HiddenCard{card, openExampleSearch};
    }
    EnableRecallControls();
}

void mainApp::NoCardPresented()
{
    recall.NoCard();
    hiddenCard.reset();
    EnableRecallControls();
}

void mainApp::EnableRecallControls()
{
    if (showAnswerButton == nullptr)
        return;
    showAnswerButton->Enable(recall.AnswerHidden());
    // Before the first deck the rating buttons stay as the layout has them.
    if (!session.HasDeck())
        return;
    for (wxButton* button : {rate1Button, rate2Button, rate3Button, rate4Button})
        button->Enable(recall.RatingAllowed());
}

void mainApp::RevealAnswer()
{
    if (!recall.Reveal() || !hiddenCard)
        return;
    const HiddenCard shown = std::move(*hiddenCard);
    hiddenCard.reset();
    RenderCard(shown.card, shown.openExampleSearch);
    EnableRecallControls();
}

void mainApp::OnShowAnswerClick(wxCommandEvent& event)
{
    // Space and Enter come here too; with no answer hidden they keep their
    // usual meaning for the control that has the focus.
    if (!recall.AnswerHidden()) {
        event.Skip();
        return;
    }
    RevealAnswer();
}

void mainApp::OnHideAnswerToggle(wxCommandEvent&)
{
    const bool wasHidden = recall.AnswerHidden();
    recall.SetHideAnswer(hideAnswerBox->GetValue());
    if (wasHidden && !recall.AnswerHidden() && hiddenCard) {
        const HiddenCard shown = std::move(*hiddenCard);
        hiddenCard.reset();
        RenderCard(shown.card, shown.openExampleSearch);
    }
    EnableRecallControls();
    SaveRecallChoice();
    // Ratings are grades while answers are hidden.
    ShowGradeTips();
}

void mainApp::OnDirectionSelect(wxCommandEvent&)
{
    recall.SetDirection(directionChoice->GetSelection() == 1 ? RecallDirection::englishToJapanese
                                                             : RecallDirection::japaneseToEnglish);
    // A question on display is asked again the other way round.
    if (recall.AnswerHidden() && hiddenCard)
        cardPage->SetPage(QuestionPageText(hiddenCard->card.content, recall.Direction()));
    SaveRecallChoice();
}

void mainApp::SaveRecallChoice()
{
    // A read-only file was reported at start-up: the mode still works for
    // this session, it is only not kept.
    if (db.IsReadOnly())
        return;
    Guarded([this] { SaveRecallSettings(db, recall); });
}
