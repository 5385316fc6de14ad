// SPDX-License-Identifier: GPL-3.0-or-later
// A quicker start: the card of the word on display at the last quit is
// drawn before the deck around it is read, and the rest of the restore
// (reading the deck, finding the word's place in it, the position display)
// follows as soon as that card has been painted, with the window's minimum
// size and icon. Reading the largest deck
// costs about as much as the toolkit's own start, so the learner sees the
// card that much sooner; what the restore shows in the end is unchanged.
#include "deck/CardReading.h"
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/toolbar.h>

void mainApp::KeepCategoryChoiceSize()
{
    // wx finds a choice's best size by measuring the text of every one of
    // its items, and does so again after each item added (the review
    // deck's is). The size the layout gave it holds them all already.
    categoryChoice->SetMinSize(categoryChoice->GetBestSize());
}

void mainApp::WidenForToolBar()
{
    // The window opens wide enough for every tool: grown only later, when
    // its minimum size is set, it would jump in width after it is shown.
    if (toolBar == nullptr)
        return;
    const int wanted = toolBar->GetBestSize().x + GetSize().x - GetClientSize().x;
    if (GetSize().x >= wanted)
        return;
    // Widened about its centre, as the layout centres it: grown to the
    // right only, a window wider than the layout's would reach past the
    // screen's edge.
    const int grown = wanted - GetSize().x;
    SetSize(wxRect(GetPosition().x - grown / 2, GetPosition().y, wanted, GetSize().y));
}

bool mainApp::ShowSavedCardEarly(int selectionIndex, Deck::WordId word)
{
    // A random deck draws its card anew and the review deck orders its own
    // words: the saved word is the card the restore shows only in a deck of
    // the category choice in word order.
    if (selectionIndex == faces->review.DeckIndex() || randomOrderBox->GetValue())
        return false;
    const CardData card = ReadCard(db, static_cast<int>(Deck::SignedId(word)));
    // A word gone from the file (deleted by another program) may have
    // another card in its place.
    if (!card.hasRating)
        return false;
    RenderCard(card, false);
    return true;
}

void mainApp::AfterFirstPaint(std::function<void()> task)
{
    const bool first = afterFirstPaint.empty();
    afterFirstPaint.push_back(std::move(task));
    if (!first)
        return;
    cardPage->Bind(wxEVT_PAINT, &mainApp::OnFirstCardPaint, this);
    // Whatever the learner does before then (a key, a click, Quit) acts on
    // the whole deck: start-up is finished first. Bound last, these run
    // before the handlers of the controls.
    Bind(wxEVT_MENU, &mainApp::FinishStartUpBeforeCommand, this);
    Bind(wxEVT_BUTTON, &mainApp::FinishStartUpBeforeCommand, this);
    Bind(wxEVT_CHOICE, &mainApp::FinishStartUpBeforeCommand, this);
    Bind(wxEVT_CHECKBOX, &mainApp::FinishStartUpBeforeCommand, this);
}

void mainApp::OnFirstCardPaint(wxPaintEvent& event)
{
    event.Skip();
    cardPage->Unbind(wxEVT_PAINT, &mainApp::OnFirstCardPaint, this);
    // After the paint, not inside it: the page is on screen first.
    CallAfter(&mainApp::FinishStartUp);
}

void mainApp::FinishStartUpBeforeCommand(wxCommandEvent& event)
{
    FinishStartUp();
    event.Skip();
}

void mainApp::FinishStartUp()
{
    if (afterFirstPaint.empty())
        return;
    // Taken out first, so that a message box of a database fault, whose
    // events come back here, runs nothing twice.
    const std::vector<std::function<void()>> tasks = std::move(afterFirstPaint);
    afterFirstPaint.clear();
    Unbind(wxEVT_MENU, &mainApp::FinishStartUpBeforeCommand, this);
    Unbind(wxEVT_BUTTON, &mainApp::FinishStartUpBeforeCommand, this);
    Unbind(wxEVT_CHOICE, &mainApp::FinishStartUpBeforeCommand, this);
    Unbind(wxEVT_CHECKBOX, &mainApp::FinishStartUpBeforeCommand, this);
    for (const std::function<void()>& task : tasks)
        task();
}
