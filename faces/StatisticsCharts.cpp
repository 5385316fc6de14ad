// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/StatisticsCharts.h"

#include "store/Clock.h"

#include <wx/brush.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/settings.h>
#include <wx/translation.h>

#include <algorithm>
#include <numeric>

namespace charts {

// Turns review figures into pixel geometry and paints them as four charts, one below the other.
// Plain arithmetic functions settle bar heights, calendar cells, shade levels and part widths, and
// the drawing functions use those results instead of working out their own. DrawStatistics hands a
// running y down the page: a section starts at the y it is given and returns the y below itself,
// and a gap is added before the next one. The sections draw through one shared Painter, which sets
// the font, pen or brush it needs at each call, so none relies on what another left in the
// context. The layout constants fix the width, and chartsHeight reserves the height, so a change
// to a section's layout has to be matched there.
int BarHeight(int count, int maxCount, int fullHeight)
{
    // This also keeps a zero maxCount away from the division below, as when nothing is due on any
    // day.
    if (count <= 0 || maxCount <= 0)
        return 0;
    // Adding maxCount, half of the divisor 2 * maxCount, turns truncation into rounding to the
    // nearest: 1 of 3 at 140 pixels is (280 + 3) / 6 = 47. The product is taken in 64 bits because
    // a large count times the height could overflow an int.
    const long long scaled = (static_cast<long long>(count) * fullHeight * 2 + maxCount) / (2LL * maxCount);
    // The floor of one pixel matters for small shares: 1 of 1000 at 140 pixels gives 1280 / 2000 =
    // 0 before it.
    return std::max(1, static_cast<int>(scaled));
}

std::array<int, review::forecastDays> ForecastBarHeights(const review::Forecast& forecast, int fullHeight)
{
    // The array has a fixed, nonzero length, so max_element has an element to point to. If it is
    // 0, BarHeight answers 0 for the whole forecast.
    const int tallest = *std::max_element(forecast.begin(), forecast.end());
    std::array<int, review::forecastDays> heights{};
    for (std::size_t i = 0; i < forecast.size(); ++i)
        heights[i] = BarHeight(forecast[i], tallest, fullHeight);
    return heights;
}

// The remainder of a negative number is negative or zero in C++, hence the added 7 and the second
// remainder: day -4 gives -1, then 6, a Sunday.
int Weekday(long long day)
{
    // Day 0 was a Thursday, weekday 3; the sum stays positive for days
    // before 1970 as well.
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}

CalendarCell CalendarCellOf(long long today, int index)
{
    // The last index is today itself, so the first day lies calendarDays - 1 days back.
    const long long first = today - review::calendarDays + 1;
    // Counting from the Monday of the first day's week makes column and row a plain quotient and
    // remainder. With 365 days and today a Wednesday, the first day is a Wednesday too: index 0
    // has offset 2 (column 0, row 2), index 5 has offset 7 (column 1, row 0) and index 364 has
    // offset 366 (column 52, row 2).
    const int offset = Weekday(first) + index;
    return {offset / 7, offset % 7};
}

int CalendarColumns(long long today)
{
    return CalendarCellOf(today, review::calendarDays - 1).column + 1;
}

int ShadeLevel(int count, int maxCount)
{
    if (count <= 0 || maxCount <= 0)
        return 0;
    // Level 0 is kept for days without reviews, which leaves four levels to share out. With a
    // busiest day of 10, a count of 1 gives (4 + 9) / 10 = 1, 5 gives 29 / 10 = 2, 6 gives 33 / 10
    // = 3 and 10 gives 49 / 10 = 4.
    const int top = shadeLevels - 1;
    // The quarter reached, rounded up: any review at all is level 1.
    const long long level = (static_cast<long long>(count) * top + maxCount - 1) / maxCount;
    // A count above maxCount would pass the top level, and callers use the result as an index into
    // the shades, so it is capped.
    return static_cast<int>(std::min<long long>(level, top));
}

std::array<int, 3> GradedStateWidths(const review::WordsByState& words, int width)
{
    // The order here is the order of the returned widths, and DrawWordsByState picks its colours
    // by it.
    const std::array<int, 3> counts = {words.learning, words.young, words.mature};
    const long long total = std::accumulate(counts.begin(), counts.end(), 0LL);
    std::array<int, 3> widths{};
    if (total <= 0)
        return widths;
    // Each boundary is rounded, not each width, so that the parts always
    // meet and fill the bar.
    long long before = 0;
    int left = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        before += counts[i];
        // Three equal counts in a width of 100 put the boundaries at 33, 67 and 100, so the widths
        // are 33, 34 and 33; rounding each width by itself would give 99. At the last part before
        // equals total, so the boundary is width exactly.
        const int right = static_cast<int>((before * width * 2 + total) / (2 * total));
        widths[i] = right - left;
        left = right;
    }
    return widths;
}

namespace {

// A share of 0 gives from and a share of 1 gives to, channel by channel. Alpha is not carried
// over: the result is opaque.
wxColour Blend(const wxColour& from, const wxColour& to, double share)
{
    const auto mix = [share](unsigned char a, unsigned char b) {
        // The subtraction is done in int, so it may go below zero when the target is darker. The
        // cast truncates, and the added 0.5 makes that rounding: from 255 to 0 at 0.4 is 153.
        return static_cast<unsigned char>(a + (b - a) * share + 0.5);
    };
    return wxColour(mix(from.Red(), to.Red()), mix(from.Green(), to.Green()), mix(from.Blue(), to.Blue()));
}

bool IsDark(const wxColour& colour)
{
    return colour.GetLuminance() < 0.5;
}

// Layout, in pixels. The heat-map is the widest chart; the others take its
// width.
constexpr int margin = 20;
// Rows of text advance by this fixed step, not by the measured height of the font, which is what
// lets the total height be a compile-time constant.
constexpr int lineHeight = 20;
constexpr int sectionGap = 22;
constexpr int weekdayLabelWidth = 36;
constexpr int cellSize = 12;
// From one cell's edge to the next, so neighbouring squares are 3 pixels apart.
constexpr int cellStep = 15;
constexpr int maxCalendarColumns = 53;
// 36 + 53 * 15 = 831 pixels, without the margins.
constexpr int contentWidth = weekdayLabelWidth + maxCalendarColumns * cellStep;
// The division drops the remainder: 30 days get 27 pixels each, 810 in all, and the forecast ends
// a little short of the full width.
constexpr int forecastStep = contentWidth / review::forecastDays;
constexpr int forecastBarWidth = forecastStep - 6;
constexpr int stateBarHeight = 22;

wxString Thousands(int count)
{
    return wxString::Format("%d", count); // plain digits: no locale's grouping
}

// wxDateTime formats in local time, so the day number is first turned into the moment that day
// starts locally.
wxString DayLabel(long long day, const char* format)
{
    return wxDateTime(static_cast<time_t>(StartOfLocalDay(day))).Format(format);
}

// Thin helper over the graphics context, made for one drawing. It keeps references to the context
// and the colours, so both must outlive it; the three fonts are its own.
class Painter {
public:
    Painter(wxGraphicsContext& gc, const ChartColours& colours) : gc(gc), colours(colours)
    {
        normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        heading = normal.Bold();
        small = normal.Smaller();
    }

    void Text(const wxString& text, double x, double y, const wxFont& font, const wxColour& colour)
    {
        gc.SetFont(font, colour);
        gc.DrawText(text, x, y);
    }
    double Width(const wxString& text, const wxFont& font)
    {
        // Measuring needs a font set in the context; the colour has no effect on the extent. The
        // font stays set afterwards, which is harmless because Text sets its own.
        gc.SetFont(font, colours.text);
        double width = 0, height = 0;
        gc.GetTextExtent(text, &width, &height);
        return width;
    }
    void Box(double x, double y, double w, double h, const wxColour& colour)
    {
        // Without a pen the fill covers the given rectangle and no outline widens it.
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(colour));
        gc.DrawRectangle(x, y, w, h);
    }
    void Cell(double x, double y, double size, const wxColour& colour)
    {
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(colour));
        gc.DrawRoundedRectangle(x, y, size, size, 2);
    }
    void Line(double x1, double y1, double x2, double y2, const wxColour& colour)
    {
        // A stroke is centred on its coordinates. Callers add 0.5 across the line's direction so
        // that one pixel row or column is covered instead of two halves.
        gc.SetPen(wxPen(colour, 1));
        gc.StrokeLine(x1, y1, x2, y2);
    }

    wxGraphicsContext& gc;
    const ChartColours& colours;
    wxFont normal;
    wxFont heading;
    wxFont small;
};

// Returns the y below it.
int DrawForecast(Painter& p, const review::Statistics& figures, int y, DrawnCharts& drawn)
{
    const review::Forecast& forecast = figures.forecast;
    const int total = std::accumulate(forecast.begin(), forecast.end(), 0);
    p.Text(_("Reviews due in the next 30 days"), margin, y, p.heading, p.colours.text);
    p.Text(wxString::Format(_("%s in all, %s today (overdue included)"), Thousands(total), Thousands(forecast[0])),
           margin + 300, y, p.normal, p.colours.faintText);
    y += lineHeight + lineHeight; // the heading, then room for the counts above the tallest bar
    const int baseline = y + forecastBarHeight;
    const std::array<int, review::forecastDays> heights = ForecastBarHeights(forecast, forecastBarHeight);
    for (int i = 0; i < review::forecastDays; ++i) {
        // Half of the space left over in the step goes on either side of the bar.
        const int x = margin + i * forecastStep + (forecastStep - forecastBarWidth) / 2;
        const wxRect bar(x, baseline - heights[i], forecastBarWidth, heights[i]);
        // Days with nothing due are recorded too, as a rectangle of height 0 on the baseline, so
        // that the index stays the day's offset from today.
        drawn.forecastBars[i] = bar;
        if (heights[i] > 0)
            p.Box(bar.x, bar.y, bar.width, bar.height, p.colours.bar);
        if (forecast[i] > 0) {
            const wxString count = Thousands(forecast[i]);
            const double width = p.Width(count, p.small);
            // The count is centred on the bar; one wider than the bar makes the offset negative
            // and sticks out equally on both sides.
            p.Text(count, x + (forecastBarWidth - width) / 2, bar.y - lineHeight + 3, p.small, p.colours.text);
        }
    }
    p.Line(margin, baseline + 0.5, margin + review::forecastDays * forecastStep, baseline + 0.5,
           p.colours.faintText);
    // A label a week, at the start of the bar it names, with a tick.
    for (int i = 0; i < review::forecastDays; i += 7) {
        const int x = margin + i * forecastStep + (forecastStep - forecastBarWidth) / 2;
        p.Line(x + 0.5, baseline, x + 0.5, baseline + 4, p.colours.faintText);
        const wxString label = i == 0 ? _("Today") : DayLabel(figures.today + i, "%a %d %b");
        p.Text(label, x, baseline + 4, p.small, p.colours.faintText);
    }
    return baseline + 4 + lineHeight;
}

int DrawCalendar(Painter& p, const review::Statistics& figures, int y)
{
    const review::ReviewCalendar& calendar = figures.calendar;
    const int total = std::accumulate(calendar.begin(), calendar.end(), 0);
    // Serves both the sentence beside the heading and the scale of the shades, so the darkness of
    // a cell is relative to this year's own peak.
    const int busiest = *std::max_element(calendar.begin(), calendar.end());
    const int activeDays =
        static_cast<int>(std::count_if(calendar.begin(), calendar.end(), [](int count) { return count > 0; }));
    p.Text(_("Reviews made in the last 365 days"), margin, y, p.heading, p.colours.text);
    p.Text(wxString::Format(_("%s in all, on %d days; the busiest day %s"), Thousands(total), activeDays,
                            Thousands(busiest)),
           margin + 300, y, p.normal, p.colours.faintText);
    y += lineHeight;
    const int monthRow = y;
    const int top = y + lineHeight - 2;
    const int left = margin + weekdayLabelWidth;
    // Every other weekday is named, at the row numbers CalendarCellOf uses. wxTRANSLATE just marks
    // the names for the catalogue; the translation happens in the loop.
    for (const auto& [row, name] : {std::pair<int, const char*>{0, wxTRANSLATE("Mon")}, {2, wxTRANSLATE("Wed")}, {4, wxTRANSLATE("Fri")}, {6, wxTRANSLATE("Sun")}})
        p.Text(wxGetTranslation(name), margin, top + row * cellStep - 2, p.small, p.colours.faintText);
    for (int i = 0; i < review::calendarDays; ++i) {
        const CalendarCell cell = CalendarCellOf(figures.today, i);
        // The same reckoning as in CalendarCellOf: index 0 is the oldest day and the last index is
        // today.
        const long long day = figures.today - review::calendarDays + 1 + i;
        const double x = left + cell.column * cellStep;
        p.Cell(x, top + cell.row * cellStep, cellSize, p.colours.shades[ShadeLevel(calendar[i], busiest)]);
        // A month's name above the week its first day falls in.
        const wxDateTime date(static_cast<time_t>(StartOfLocalDay(day)));
        // A month that begins in the last column gets no name, as the text would start only one
        // cell step from the map's right edge.
        if (date.GetDay() == 1 && cell.column < CalendarColumns(figures.today) - 1)
            p.Text(date.Format("%b"), x, monthRow, p.small, p.colours.faintText);
    }
    y = top + 7 * cellStep + 4;
    // The key to the shades, at the right under the map.
    const int keyRight = left + CalendarColumns(figures.today) * cellStep;
    // Laid out from the right edge backwards: the word More, a gap, then the row of squares. The
    // translated words are measured because their widths differ between languages.
    double x = keyRight - shadeLevels * cellStep - p.Width(_("More"), p.small) - 6;
    const double lessWidth = p.Width(_("Less"), p.small);
    p.Text(_("Less"), x - lessWidth - 6, y - 1, p.small, p.colours.faintText);
    // x moves along with the level, so after the loop it stands just past the last square, where
    // More is written.
    for (int level = 0; level < shadeLevels; ++level, x += cellStep)
        p.Cell(x, y + 1, cellSize, p.colours.shades[level]);
    p.Text(_("More"), x + 3, y - 1, p.small, p.colours.faintText);
    return y + lineHeight;
}

int DrawRetention(Painter& p, const review::Statistics& figures, int y)
{
    p.Text(_("True retention"), margin, y, p.heading, p.colours.text);
    p.Text(_("reviews a day or more after the one before, recalled (Hard, Good or Easy)"), margin + 300, y, p.normal,
           p.colours.faintText);
    y += lineHeight + 2;
    // One row a period. chartsHeight counts three such rows, so the two must change together.
    for (const review::Retention& retention : figures.retention) {
        const wxString period = wxString::Format(_("Last %d days:"), retention.days);
        p.Text(period, margin + 12, y, p.normal, p.colours.text);
        // Empty when there is no share to give; the row then says so in faint text instead of
        // showing a percentage.
        const std::optional<double> share = retention.Share();
        const wxString figure = share ? wxString::Format(_("%.1f%%  (%s of %s recalled)"), *share * 100,
                                                         Thousands(retention.recalled), Thousands(retention.reviews))
                                      : _("no reviews");
        p.Text(figure, margin + 120, y, share ? p.heading : p.normal, share ? p.colours.text : p.colours.faintText);
        y += lineHeight;
    }
    return y;
}

int DrawWordsByState(Painter& p, const review::Statistics& figures, int y)
{
    const review::WordsByState& words = figures.words;
    p.Text(_("Words by state"), margin, y, p.heading, p.colours.text);
    // New words are left out, so this is the number the bar's three parts stand for.
    const int graded = words.Total() - words.newWords;
    p.Text(wxString::Format(_("%s words, %s of them graded; the bar shows the graded ones"), Thousands(words.Total()),
                            Thousands(graded)),
           margin + 300, y, p.normal, p.colours.faintText);
    y += lineHeight + 2;
    const std::array<int, 3> widths = GradedStateWidths(words, contentWidth);
    // With nothing graded the three widths are all 0 and the loop below paints nothing; an empty
    // track keeps the bar's place visible.
    if (graded == 0)
        p.Box(margin, y, contentWidth, stateBarHeight, p.colours.shades[0]);
    int x = margin;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The colours begin with the one for new words, which has no part in the bar, hence the
        // shift by one.
        if (widths[i] > 0)
            p.Box(x, y, widths[i], stateBarHeight, p.colours.states[i + 1]);
        x += widths[i];
    }
    y += stateBarHeight + 6;
    // In the order of ChartColours::states, since the loop below takes colour and figure by the
    // same index.
    const std::array<std::pair<const char*, int>, 4> parts = {{{wxTRANSLATE("New"), words.newWords},
                                                               {wxTRANSLATE("Learning"), words.learning},
                                                               {wxTRANSLATE("Young"), words.young},
                                                               {wxTRANSLATE("Mature"), words.mature}}};
    // Four labelled figures, each with its colour, a quarter of the width
    // apart; where the bar gives a small part no visible width, its figure
    // still shows.
    const int column = contentWidth / 4;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int left = margin + static_cast<int>(i) * column;
        p.Cell(left, y + 3, cellSize, p.colours.states[i]);
        p.Text(wxString::Format("%s %s", wxGetTranslation(parts[i].first), Thousands(parts[i].second)), left + cellSize + 6, y,
               p.normal, p.colours.text);
    }
    y += lineHeight;
    p.Text(wxString::Format(_("young: an interval under %d days; mature: %d days or more; learning: last graded "
                              "Again"),
                            review::matureIntervalDays, review::matureIntervalDays),
           margin, y, p.small, p.colours.faintText);
    return y + lineHeight;
}

// The drawing's height, the sum of what the sections above take.
constexpr int chartsHeight = margin + (lineHeight * 3 + forecastBarHeight + 4 + lineHeight) + sectionGap +
                             (lineHeight * 2 - 2 + 7 * cellStep + 4 + lineHeight) + sectionGap +
                             (lineHeight + 2 + 3 * lineHeight) + sectionGap +
                             (lineHeight + 2 + stateBarHeight + 6 + lineHeight * 2) + margin;

} // namespace

ChartColours ChartColours::FromTheme()
{
    ChartColours colours;
    colours.background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    colours.text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // Four tenths of the way from the text colour to the background, so it is weaker than the text
    // on either kind of theme.
    colours.faintText = Blend(colours.text, colours.background, 0.4);
    const bool dark = IsDark(colours.background);
    // The selection colour is the theme's accent, made to stand out from
    // its background; lifted a little on a dark one, where it is deep.
    const wxColour accent = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // Set before the shades and states below, which are blended from it.
    colours.bar = dark ? Blend(accent, *wxWHITE, 0.2) : accent;
    // No review: a faint square that still shows the calendar's shape; then
    // ever more of the accent.
    colours.shades[0] = Blend(colours.background, colours.text, dark ? 0.12 : 0.08);
    // With five levels the shares are 0.25, 0.5, 0.75 and 1, so the busiest days have exactly the
    // colour of the forecast's bars.
    for (int level = 1; level < shadeLevels; ++level)
        colours.shades[level] = Blend(colours.shades[0], colours.bar, 0.25 + 0.75 * (level - 1) / double(shadeLevels - 2));
    // Learning has a fixed orange that does not follow the theme; young is halfway to the accent
    // and mature is the accent in full.
    colours.states = {Blend(colours.background, colours.text, 0.3), wxColour(222, 110, 50),
                      Blend(colours.background, colours.bar, 0.5), colours.bar};
    return colours;
}

wxSize ChartsSize()
{
    return {margin + contentWidth + margin, chartsHeight};
}

DrawnCharts DrawStatistics(wxGraphicsContext& gc, const review::Statistics& figures, const ChartColours& colours)
{
    gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    DrawnCharts drawn;
    drawn.size = ChartsSize();
    Painter painter(gc, colours);
    // The background goes first, as it covers the whole area the sections then draw on.
    painter.Box(0, 0, drawn.size.x, drawn.size.y, colours.background);
    int y = margin;
    y = DrawForecast(painter, figures, y, drawn) + sectionGap;
    y = DrawCalendar(painter, figures, y) + sectionGap;
    y = DrawRetention(painter, figures, y) + sectionGap;
    // Nothing follows the last section, so its returned y is not needed.
    DrawWordsByState(painter, figures, y);
    return drawn;
}

} // namespace charts
