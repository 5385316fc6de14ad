// SPDX-License-Identifier: GPL-3.0-or-later
// The card page on a desktop (desktop/CardZoom): its zoom keys and the size
// kept across starts, Page Up and Page Down, and a scroll bar that shows
// whenever the card is longer than its window. The card's type grows with
// the card's height (a taller window, the focus view), from the zoom the
// learner set. "Card follows the theme" (Ctrl+Shift+D, command
// menu_card_follows_theme, kept in the setting "card.follows_theme") gives
// the page the theme's colours, fitted to a readable contrast.
#pragma once

#include "faces/StudyHost.h"

#include <functional>
#include <vector>

class CardColourProcessor;
struct CardContent;

class CardPageFace {
public:
    // Throws StoreError when the kept size cannot be read.
    explicit CardPageFace(StudyHost& host);
    // The card's text size in percent.
    int Zoom() const { return zoom; }
    // The base font size the page has now, in points.
    int FontSize() const { return fontSize; }
    bool FollowsTheme() const { return followsTheme; }

    // What a feature adds after the described card's HTML, which stays as
    // it is; each addition gives the empty text when it has nothing to add.
    using PageEnd = std::function<wxString(const CardContent& card)>;
    void AddPageEnd(PageEnd end) { pageEnds.push_back(std::move(end)); }
    // The additions for a card, in the order they were added.
    wxString PageEndOf(const CardContent& card) const;

private:
    void ApplyZoom();
    void ZoomTo(int percent);
    void Scroll(int pages);
    enum class KeepChoice { no, yes };
    void FollowTheme(bool follow, KeepChoice keep);
    void ShowThemeMark();

    int normalFontSize = 0;
    int fontSize = 0;
    bool followsTheme = false;
    // Owned by the card page, which keeps its page processors.
    CardColourProcessor* colours = nullptr;

    StudyHost& host;
    const StudyControls controls;
    int zoom = 100;
    std::vector<PageEnd> pageEnds;
};
