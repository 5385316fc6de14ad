// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/RecallFace.h"

#include "ui/Accessible.h"
#include "ui/KeyTable.h"
#include "ui/MenuItems.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

RecallFace::RecallFace(StudyHost& host) : host(host), controls(host.Controls())
{
    wxFrame& frame = host.Frame();
    hideAnswerItem = FindMenuItem(frame, "ID_HIDEANSWER");
    japaneseFirstItem = FindMenuItem(frame, "ID_DIRECTION_JAPANESE");
    englishFirstItem = FindMenuItem(frame, "ID_DIRECTION_ENGLISH");
    showAnswerButton = dynamic_cast<wxButton*>(frame.FindWindow(XRCID("ID_SHOWANSWER")));
    // A layout without them has no recall mode: every card is shown whole.
    if (hideAnswerItem == nullptr || japaneseFirstItem == nullptr || englishFirstItem == nullptr ||
        showAnswerButton == nullptr)
        return;
    frame.Bind(wxEVT_MENU, &RecallFace::OnHideAnswerToggle, this, XRCID("ID_HIDEANSWER"));
    frame.Bind(wxEVT_MENU, &RecallFace::OnDirectionSelect, this, XRCID("ID_DIRECTION_JAPANESE"));
    frame.Bind(wxEVT_MENU, &RecallFace::OnDirectionSelect, this, XRCID("ID_DIRECTION_ENGLISH"));
    frame.Bind(wxEVT_BUTTON, &RecallFace::OnShowAnswerClick, this, XRCID("ID_SHOWANSWER"));
    // The key comes as a menu command on wxGTK (mainApp::InstallAccelerators).
    frame.Bind(wxEVT_MENU, &RecallFace::OnShowAnswerClick, this, XRCID("ID_SHOWANSWER"));
    host.Keys().Add({{wxACCEL_NORMAL, WXK_SPACE, "ID_SHOWANSWER"},
                     {wxACCEL_NORMAL, WXK_RETURN, "ID_SHOWANSWER"},
                     {wxACCEL_NORMAL, WXK_NUMPAD_ENTER, "ID_SHOWANSWER"},
                     {wxACCEL_CTRL, 'h', "ID_HIDEANSWER"},
                     {wxACCEL_CTRL | wxACCEL_SHIFT, 'J', "ID_DIRECTION_JAPANESE"},
                     {wxACCEL_CTRL | wxACCEL_SHIFT, 'E', "ID_DIRECTION_ENGLISH"}});
    recall::LoadRecallSettings(host.Database(), recall);
    hideAnswerItem->Check(recall.HidesAnswers());
    (recall.Direction() == recall::RecallDirection::englishToJapanese ? englishFirstItem : japaneseFirstItem)
        ->Check(true);
    ShowAnswerButton();
}

void RecallFace::ShowAnswerButton()
{
    // Without hidden answers the button has nothing to do: the rating
    // buttons stay where the layout of the described ones puts them.
    if (showAnswerButton->IsShown() == recall.HidesAnswers())
        return;
    showAnswerButton->Show(recall.HidesAnswers());
    controls.panel->Layout();
}

void RecallFace::Present(const StudyView& view)
{
    const CardData& card = *view.card;
    const bool openExampleSearch = view.openExampleSearch;
    if (!view.redrawn)
        recall.CardShown();
    if (!recall.AnswerHidden()) {
        host.RenderCard(card, openExampleSearch);
        hiddenCard.reset();
    } else {
        // The last rating would hint at how well the word is known, and the
        // example search would give the readings away: both wait for the
        // answer.
        host.HighlightRating(0);
        controls.cardPage->SetPage(recall::QuestionPageText(card.content, recall.Direction()));
        SayCardPage(*controls.cardPage);
        hiddenCard = HiddenCard{card, openExampleSearch};
    }
    EnableControls();
}

void RecallFace::NoCard()
{
    recall.NoCard();
    hiddenCard.reset();
    EnableControls();
}

void RecallFace::EnableControls()
{
    if (showAnswerButton == nullptr)
        return;
    showAnswerButton->Enable(recall.AnswerHidden());
    // Before the first deck the rating buttons stay as the layout has them.
    if (!host.Session().HasDeck())
        return;
    for (wxButton* button : controls.rateButtons)
        button->Enable(recall.RatingAllowed());
}

void RecallFace::Reveal()
{
    if (!recall.Reveal() || !hiddenCard)
        return;
    const HiddenCard shown = std::move(*hiddenCard);
    hiddenCard.reset();
    host.RenderCard(shown.card, shown.openExampleSearch);
    EnableControls();
}

void RecallFace::OnShowAnswerClick(wxCommandEvent& event)
{
    // Space and Enter come here too; with no answer hidden they keep their
    // usual meaning for the control that has the focus.
    if (!recall.AnswerHidden()) {
        event.Skip();
        return;
    }
    Reveal();
}

void RecallFace::OnHideAnswerToggle(wxCommandEvent& event)
{
    FollowCommand(*hideAnswerItem, event);
    const bool wasHidden = recall.AnswerHidden();
    recall.SetHideAnswer(hideAnswerItem->IsChecked());
    ShowAnswerButton();
    if (wasHidden && !recall.AnswerHidden() && hiddenCard) {
        const HiddenCard shown = std::move(*hiddenCard);
        hiddenCard.reset();
        host.RenderCard(shown.card, shown.openExampleSearch);
    } else if (recall.HidesAnswers() && host.Session().WordOnDisplay()) {
        // The card on display asks its question at once, as the next would.
        host.Guarded([this] {
            StudyView view = host.Session().Redraw();
            view.redrawn = false;
            if (view.card)
                Present(view);
        });
    }
    EnableControls();
    SaveChoice();
    // Ratings are grades while answers are hidden.
    host.GradingChanged();
}

void RecallFace::OnDirectionSelect(wxCommandEvent& event)
{
    FollowCommand(*(event.GetId() == englishFirstItem->GetId() ? englishFirstItem : japaneseFirstItem), event);
    recall.SetDirection(englishFirstItem->IsChecked() ? recall::RecallDirection::englishToJapanese
                                                      : recall::RecallDirection::japaneseToEnglish);
    // A question on display is asked again the other way round.
    if (recall.AnswerHidden() && hiddenCard) {
        controls.cardPage->SetPage(recall::QuestionPageText(hiddenCard->card.content, recall.Direction()));
        SayCardPage(*controls.cardPage);
    }
    SaveChoice();
}

void RecallFace::SaveChoice()
{
    // A read-only file was reported at start-up: the mode still works for
    // this session, it is only not kept.
    if (host.Database().IsReadOnly())
        return;
    host.Guarded([this] { recall::SaveRecallSettings(host.Database(), recall); });
}
