// SPDX-License-Identifier: GPL-3.0-or-later
// The study window by keyboard alone: Tab and Shift+Tab go round every
// control, the tool bar's tools among them (wx leaves them out of the
// round). What a screen reader reads of the card and of the rating is set
// where they change (ui/Accessible.h).
#pragma once

#include "faces/StudyHost.h"

class wxKeyEvent;

class AccessFace {
public:
    explicit AccessFace(StudyHost& host);

private:
    void OnKey(wxKeyEvent& event);

    StudyHost& host;
};
