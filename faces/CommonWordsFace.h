// SPDX-License-Identifier: GPL-3.0-or-later
// The face of deck/CommonWords on the main window: "Common words only" and
// "By frequency", which narrow and order every category deck and are kept
// across starts: check items of the Study menu.
#pragma once

#include "deck/CommonWords.h"
#include "faces/StudyHost.h"

class wxCommandEvent;
class wxMenuItem;

class CommonWordsFace {
public:
    // Throws StoreError when the settings cannot be read.
    explicit CommonWordsFace(StudyHost& host);
    CommonWordChoice Choice() const;

private:
    void OnToggle(wxCommandEvent& event);
    // The deck built again as now ticked, the choice kept.
    void Apply(int changedId);
    void OnRandomOrderClick(wxCommandEvent& event);

    StudyHost& host;
    const StudyControls controls;
    wxMenuItem* commonOnlyItem = nullptr;
    wxMenuItem* frequencyOrderItem = nullptr;
};
