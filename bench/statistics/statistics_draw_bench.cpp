// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_statistics_draw_bench: drawing the statistics window's charts
// (charts::DrawStatistics, the window's own paint code) into a wxBitmap
// through a wxGraphicsContext, with figures the size vokabo_review_bench's
// 50,000 words under review and 500,000 log rows give: 50,000 due over the
// next 30 days, about 1,400 reviews on each of 365 days, retention over
// thousands of reviews. The drawing does not depend on the database, only
// on the figures, so it needs none; the read of the figures is timed in
// vokabo_review_bench. Needs a display (xvfb-run -a).
//
//   vokabo_statistics_draw_bench [repetitions]
#include "bench/Median.h"
#include "faces/StatisticsCharts.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

review::Statistics FiguresOfAFullLog()
{
    review::Statistics figures;
    figures.today = 20440;
    for (int i = 0; i < review::forecastDays; ++i)
        figures.forecast[i] = i == 0 ? 25000 : 820 + (i * 37) % 90;
    for (int i = 0; i < review::calendarDays; ++i)
        figures.calendar[i] = (i * 7919) % 3 == 0 ? 0 : 1000 + (i * 104729) % 900;
    figures.retention = {review::Retention{7, 8200, 6150}, review::Retention{30, 41000, 30750},
                         review::Retention{365, 450000, 337500}};
    figures.words = review::WordsByState{170644, 12500, 25000, 12500};
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 31;
    // A GUI application, so that GTK and the theme are set up; its event
    // loop is never run.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    const review::Statistics figures = FiguresOfAFullLog();
    const charts::ChartColours colours = charts::ChartColours::FromTheme();
    const wxSize size = charts::ChartsSize();
    std::vector<double> samples;
    for (int run = 0; run < repetitions; ++run) {
        const auto start = std::chrono::steady_clock::now();
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            charts::DrawStatistics(*gc, figures, colours);
        }
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::printf("statistics charts drawn into a %dx%d bitmap, %d repetitions: median %.2f ms\n", size.x, size.y,
                repetitions, Median(samples));
    wxEntryCleanup();
    return 0;
}
