// SPDX-License-Identifier: GPL-3.0-or-later
// The card page on a desktop (desktop/CardZoom): its zoom keys and the size
// kept across starts, Page Up and Page Down, and a scroll bar that shows
// whenever the card is longer than its window.
#pragma once

#include "faces/StudyHost.h"

class CardPageFace {
public:
    // Throws StoreError when the kept size cannot be read.
    explicit CardPageFace(StudyHost& host);
    // The card's text size in percent.
    int Zoom() const { return zoom; }

private:
    void ApplyZoom();
    void ZoomTo(int percent);
    void Scroll(int pages);

    StudyHost& host;
    const StudyControls controls;
    int zoom = 100;
};
