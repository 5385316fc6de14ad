// SPDX-License-Identifier: GPL-3.0-or-later
// The face of review/ on the main window: the deck "Due for review" as the
// last item of the deck choice (after the part-of-speech items, so that
// every saved category index keeps its meaning), its counts (in the status
// line under the card) and daily limits, its two settings in the Study menu,
// and the grade tool-tips of the rating buttons.
#pragma once

#include "faces/StudyHost.h"
#include "review/ReviewStore.h"
#include "study/Rating.h"
#include "study/ReviewRound.h"

#include <array>
#include <optional>

class wxCommandEvent;
class wxMenuItem;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

class ReviewFace {
public:
    explicit ReviewFace(StudyHost& host);

    int DeckIndex() const { return deckIndex; }
    // Builds the review deck and studies it. A start in the review deck
    // counts no view of its first card.
    void Choose(CountView firstView);
    // The deck the learner last chose other than the review deck gives the
    // review deck its new words.
    void RememberNewWordSource(int categoryIndex, int ratingFilter);

    // The session's deck changed: the review controls show with the review
    // deck only.
    void DeckChanged();
    // The rating buttons' tool-tips: the grades and their intervals while
    // ratings are grades, else the layout's own.
    void ShowGradeTips();
    // The due and new counts read again, in the review deck.
    void ShowCounts();
    // The grade of the showing on display (study/Rating.h).
    study::ShowingGrade& Grade() { return showingGrade; }
    // After a rating of the word on display: the counts and tips, and with
    // "Next card after a grade" the next card of a grade, for the window to
    // show once the grade's undo entry (which learns where the word went) is
    // kept. Throws StoreError.
    std::optional<study::MoveOnOutcome> Rated(study::RatingOutcome& outcome);
    // A review round with no word left shows what was done and what comes
    // next, and takes no rating.
    void ShowFinishedIfDone();
    // What the last rating recorded as a grade; none when it was no grade.
    const std::optional<review::GradeRecord>& LastGrade() const { return showingGrade.record; }

private:
    std::vector<Deck::WordId> NewWordSourceIds();
    void ShowControls();
    void OnNewWordsPerDayChange(wxSpinEvent& event);
    void OnReviewsPerDayChange(wxSpinEvent& event);
    bool InReviewDeck() const;
    bool MovesOnAfterGrade() const;
    void OnNextAfterGradeToggle(wxCommandEvent& event);
    // "New words by frequency": the review deck built next takes its new
    // words in frequency order.
    bool NewWordsByFrequency() const;
    void OnNewByFrequencyToggle(wxCommandEvent& event);

    StudyHost& host;
    const StudyControls controls;
    int deckIndex = -1;
    // -1: not chosen yet.
    int newWordSourceCategory = -1;
    int newWordSourceRating = 0;
    std::array<wxString, 4> describedRatingTips;
    bool gradeTipsShown = false;
    study::ShowingGrade showingGrade;
    wxStaticText* reviewLabel = nullptr;
    wxStaticText* countsText = nullptr;
    wxStaticText* newWordsPerDayLabel = nullptr;
    wxSpinCtrl* newWordsPerDaySpin = nullptr;
    wxStaticText* reviewsPerDayLabel = nullptr;
    wxSpinCtrl* reviewsPerDaySpin = nullptr;
    // Items of the Study menu.
    wxMenuItem* nextAfterGradeItem = nullptr;
    wxMenuItem* newByFrequencyItem = nullptr;
};
