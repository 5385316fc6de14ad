// SPDX-License-Identifier: GPL-3.0-or-later
// The face of review/Statistics.h on the main window: the tool
// "Statistics" and F9 open the statistics window, Ctrl+I the word info
// window with the reviews of the word on display. One window of each kind:
// a second press reads the figures again and raises the window it has.
#pragma once

#include "faces/StatisticsWindow.h"
#include "faces/StudyHost.h"

#include <wx/weakref.h>

class wxCommandEvent;

class StatisticsFace {
public:
    explicit StatisticsFace(StudyHost& host);

    // The open windows, none when closed (for the tests).
    StatisticsWindow* Window() const;
    WordInfoWindow* WordInfo() const;

private:
    void OnStatistics(wxCommandEvent& event);
    void OnWordInfo(wxCommandEvent& event);

    StudyHost& host;
    // Closing destroys a window; the references empty themselves then.
    wxWeakRef<StatisticsWindow> window;
    wxWeakRef<WordInfoWindow> wordInfo;
};
