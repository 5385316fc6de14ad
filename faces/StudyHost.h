// SPDX-License-Identifier: GPL-3.0-or-later
// What a face of the main window may ask of the window it sits in: the
// database and the study session, the described controls it works beside,
// the study operations every deck shares, and the news one face has for
// the others. mainApp is the one implementation; a face never sees the
// window's other members, nor another face.
#pragma once

#include "deck/StudySession.h"

#include <array>
#include <functional>
#include <vector>

class KeyTable;
namespace study {
enum class RatingKind; // study/Rating.h
}
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFrame;
class wxHtmlWindow;
class wxPanel;
class wxStaticText;

// The described controls that faces read or act on beside the window.
struct StudyControls {
    wxPanel* panel = nullptr;
    wxChoice* categoryChoice = nullptr;
    wxChoice* ratingFilterChoice = nullptr;
    wxCheckBox* randomOrderBox = nullptr;
    wxHtmlWindow* cardPage = nullptr;
    std::array<wxButton*, 4> rateButtons{};
    wxStaticText* viewCountText = nullptr;
};

class StudyHost {
public:
    virtual wxFrame& Frame() = 0;
    virtual WordDatabase& Database() = 0;
    virtual StudySession& Session() = 0;
    virtual StudyControls Controls() const = 0;
    virtual KeyTable& Keys() = 0;

    // Runs one user action; a database fault ends that action with a
    // message.
    virtual void Guarded(const std::function<void()>& action) = 0;
    // Shows what a study action of the session leads to.
    virtual void ShowView(const StudyView& view) = 0;
    // The whole card as described, and the rating colours.
    virtual void RenderCard(const CardData& card, bool openExampleSearch) = 0;
    virtual void HighlightRating(int rating) = 0;
    virtual void EnableStudyControls() = 0;

    // Studies a deck of ids a feature made, from its first card.
    virtual void StudyIds(StudyMode mode, std::vector<Deck::WordId> ids, CountView firstView) = 0;
    // After the session went back to a deck it had kept: the deck's size,
    // its card read again (nothing counted, no browser) and the view count
    // it showed.
    virtual void ShowReturnedDeck(const wxString& viewCount) = 0;
    // The category deck on display built again as now chosen ("Common
    // words only" changed); other decks wait for the next deck picked.
    virtual void RebuildCategoryDeck() = 0;
    // The ids of a deck of the category choice (a rating filter or 0) as
    // the learner would study it now.
    virtual std::vector<Deck::WordId> CategoryDeckIds(int categoryIndex, int ratingFilter) = 0;
    virtual study::RatingKind KindOfRating() = 0;

    // News for the other faces: ratings became grades or stopped being
    // grades; words came back or ratings were taken back.
    virtual void GradingChanged() = 0;
    virtual void WordsChanged() = 0;

protected:
    ~StudyHost() = default;
};
