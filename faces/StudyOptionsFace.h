// SPDX-License-Identifier: GPL-3.0-or-later
// "Study options": the settings of the Study menu (its check and radio
// items, with the keys they show) as a small popup from the tool bar, for a
// learner who looks for them beside the card rather than in the menu bar.
// The faces that own the settings handle the popup's commands as their
// items'.
#pragma once

#include "faces/StudyHost.h"

class wxCommandEvent;

class StudyOptionsFace {
public:
    explicit StudyOptionsFace(StudyHost& host);

private:
    void OnStudyOptions(wxCommandEvent& event);

    StudyHost& host;
};
