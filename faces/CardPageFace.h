// SPDX-License-Identifier: GPL-3.0-or-later
// The card page on a desktop (desktop/CardZoom): its zoom keys and the size
// kept across starts, Page Up and Page Down, and a scroll bar that shows
// whenever the card is longer than its window.
#pragma once

#include "faces/StudyHost.h"

#include <functional>
#include <vector>

struct CardContent;

class CardPageFace {
public:
    // Throws StoreError when the kept size cannot be read.
    explicit CardPageFace(StudyHost& host);
    // The card's text size in percent.
    int Zoom() const { return zoom; }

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

    StudyHost& host;
    const StudyControls controls;
    int zoom = 100;
    std::vector<PageEnd> pageEnds;
};
