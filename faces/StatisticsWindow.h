// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window: the four charts of review/Statistics.h drawn in
// the theme's colours (faces/StatisticsCharts.h), and the word info window:
// one word's reviews as a list. Both are auxiliary windows of the main
// window, closed with Escape or Ctrl+W.
#pragma once

#include "faces/StatisticsCharts.h"
#include "review/Statistics.h"

#include <wx/frame.h>

#include <vector>

class wxListCtrl;
class wxPaintEvent;
class wxStaticText;

class StatisticsWindow : public wxFrame {
public:
    StatisticsWindow(wxWindow* parent, review::Statistics figures);

    // New figures, drawn at the next paint.
    void ShowFigures(review::Statistics figures);
    // What it draws, and what its last paint placed (for the tests).
    const review::Statistics& Figures() const { return figures; }
    const charts::DrawnCharts& Drawn() const { return drawn; }
    int Paints() const { return paints; }

private:
    void OnPaint(wxPaintEvent& event);

    wxWindow* canvas = nullptr;
    review::Statistics figures;
    charts::DrawnCharts drawn;
    int paints = 0;
};

class WordInfoWindow : public wxFrame {
public:
    explicit WordInfoWindow(wxWindow* parent);

    // The reviews of the word called label, oldest first.
    void ShowHistory(const wxString& label, const std::vector<review::HistoryEntry>& history);
    // The list as shown (for the tests).
    const wxListCtrl& List() const { return *list; }
    wxString Heading() const;

private:
    wxStaticText* heading = nullptr;
    wxListCtrl* list = nullptr;
};
