// SPDX-License-Identifier: GPL-3.0-or-later
// The focus view: the card, the navigation and the rating buttons alone,
// full screen. F11 (command menu_focus_view) enters and leaves it, Escape
// leaves it; the choice is kept with the window's place
// (auxwindows/WindowMemory) and comes back at the next start.
#pragma once

#include "faces/StudyHost.h"

#include <vector>

class wxWindow;

class FocusViewFace {
public:
    explicit FocusViewFace(StudyHost& host);
    bool Shown() const { return shown; }

private:
    void Toggle();
    void Enter();
    void Leave();
    // Hides every shown control the view does not keep; false when there
    // was none.
    bool HideTheRest();

    StudyHost& host;
    const StudyControls controls;
    bool shown = false;
    // What the view hid, to be shown again: only what was shown before,
    // so that a feature's hidden controls stay hidden.
    std::vector<wxWindow*> hidden;
};
