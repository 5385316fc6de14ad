// SPDX-License-Identifier: GPL-3.0-or-later
// The face of recall/ on the main window: a new card's question first, the
// whole card on Space, Enter or "Show answer", and the two settings, items of
// the Study menu ("Hide answer" and the two directions). "Show answer" is in
// the window while answers are hidden.
#pragma once

#include "faces/StudyHost.h"
#include "recall/RecallMode.h"

#include <optional>

class wxButton;
class wxCommandEvent;
class wxMenuItem;

class RecallFace {
public:
    // Throws StoreError when the settings cannot be read.
    explicit RecallFace(StudyHost& host);

    const recall::RecallMode& Mode() const { return recall; }
    // The card of a study step (view.card): its question alone while the
    // answer is hidden, else the whole card. A card redrawn keeps its answer
    // as hidden or shown as it was.
    void Present(const StudyView& view);
    void NoCard();
    void Reveal();
    // "Show answer" while an answer is hidden; the rating buttons only once
    // it is shown.
    void EnableControls();

private:
    void OnHideAnswerToggle(wxCommandEvent& event);
    void OnDirectionSelect(wxCommandEvent& event);
    void OnShowAnswerClick(wxCommandEvent& event);
    void SaveChoice();
    void ShowAnswerButton();

    StudyHost& host;
    const StudyControls controls;
    recall::RecallMode recall;
    // The card whose answer is hidden, kept to be shown whole on reveal.
    struct HiddenCard {
        CardData card;
        bool openExampleSearch = false;
    };
    std::optional<HiddenCard> hiddenCard;
    wxMenuItem* hideAnswerItem = nullptr;
    wxMenuItem* japaneseFirstItem = nullptr;
    wxMenuItem* englishFirstItem = nullptr;
    wxButton* showAnswerButton = nullptr;
};
