// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of the statistics window: their geometry as plain arithmetic
// (bar heights from counts, the calendar's week columns and weekday rows,
// shade levels), which the tests call directly, and the one drawing of all
// four charts onto a wxGraphicsContext, which the window's paint handler and
// the benchmark both use.
#pragma once

#include "review/Statistics.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <array>
#include <vector>

class wxGraphicsContext;

namespace charts {

// The height of a bar for count when the tallest bar, for maxCount, is
// fullHeight pixels: in proportion, rounded to the nearest pixel, and at
// least one pixel for a count above zero, so that no day with reviews looks
// like a day without. Zero for a count of zero or when every count is zero.
int BarHeight(int count, int maxCount, int fullHeight);
std::array<int, review::forecastDays> ForecastBarHeights(const review::Forecast& forecast, int fullHeight);

// 0 for Monday to 6 for Sunday, of a local day numbered as store/Clock.h
// numbers them (day 0, 1970-01-01, was a Thursday).
int Weekday(long long day);

// Where day calendar[index] sits in the heat-map: weeks are columns, oldest
// on the left, each from Monday (row 0) to Sunday (row 6), so that the
// first column may start part-way down and today ends the last column.
struct CalendarCell {
    int column = 0;
    int row = 0;
    bool operator==(const CalendarCell& other) const { return column == other.column && row == other.row; }
};
CalendarCell CalendarCellOf(long long today, int index);
// The weeks the last calendarDays days touch: 53, whatever today's weekday
// (365 days are 52 weeks and a day).
int CalendarColumns(long long today);

// The shading of a calendar day: 0 for no review, else 1 to shadeLevels - 1
// by the quarter of the busiest day's count it reaches (a day with half the
// busiest day's reviews is level 2, the busiest day level 4).
constexpr int shadeLevels = 5;
int ShadeLevel(int count, int maxCount);

// The widths of the three parts of the words-by-state bar (learning,
// young, mature) that together fill width, each in proportion to its
// count and rounded so that they add up to width exactly; all zero when no
// word was graded. The new words stay out of the bar: on a whole
// dictionary they would leave the graded ones no visible width, so they
// are a figure beside it.
std::array<int, 3> GradedStateWidths(const review::WordsByState& words, int width);

// The theme's colours, and the chart colours made from them, so that the
// charts read on a light and on a dark background alike.
struct ChartColours {
    wxColour background;
    wxColour text;
    wxColour faintText;
    wxColour bar;
    std::array<wxColour, shadeLevels> shades;
    std::array<wxColour, 4> states; // new, learning, young, mature
    static ChartColours FromTheme();
};

// What one drawing placed, for the tests: the forecast's bars, in the
// forecast's order, and the whole drawing's size.
struct DrawnCharts {
    std::array<wxRect, review::forecastDays> forecastBars{};
    wxSize size;
};

// The size the charts need, for the window to fit them.
wxSize ChartsSize();
// The forecast's tallest bar, in pixels.
constexpr int forecastBarHeight = 140;

// Draws the four charts of figures from the top left of gc.
DrawnCharts DrawStatistics(wxGraphicsContext& gc, const review::Statistics& figures, const ChartColours& colours);

} // namespace charts
