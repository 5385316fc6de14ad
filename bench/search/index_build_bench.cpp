// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_index_build_bench: the real main window on a full word database
// without the search index (an older file), while the first search builds
// the index beside it. A timer of 5 ms in the window's event loop records
// the gaps between its ticks; every 100 ms the learner steps to the next
// card (a view count written while the build holds the file for a step).
// Printed: the build's time, the longest stall of the event loop (goal
// under 100 ms), the gaps past one frame, and the slowest step.
//
//   xvfb-run -a vokabo_index_build_bench DICT.sqlite
//
// The database is never written: the window runs on a copy in a folder
// beside it, removed at the end.
#include "app/LayoutFiles.h"
#include "app/LayoutHandlers.h"
#include "bench/RunFolder.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"
#include "search/SearchIndex.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/srchctrl.h>
#include <wx/timer.h>
#include <wx/wxsqlite3.h>
#include <wx/xrc/xmlres.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::Ms;
using benchtiming::TimeMs;

constexpr double stallGoalMs = 100;
constexpr double frameMs = 16;
constexpr auto tickEvery = std::chrono::milliseconds(5);
constexpr auto stepEvery = std::chrono::milliseconds(100);

// The copy as an older file has it: the word tables without the index; the
// learner at the first card of the saved deck, no word viewed yet (so that
// the count of viewed words says how many steps wrote).
void PrepareOlderFile(const std::string& path)
{
    wxSQLite3Database db;
    db.Open(wxString::FromUTF8(path));
    db.ExecuteUpdate("UPDATE pref SET pref = 0");
    db.ExecuteUpdate("UPDATE quitstate SET quitstate = 0 WHERE id IN (1, 2, 4, 5)");
    db.ExecuteUpdate("UPDATE main SET nbview = 0 WHERE nbview <> 0");
    for (const char* table : {"search_state", "search_form", "search_gloss"})
        db.ExecuteUpdate(wxString("DROP TABLE IF EXISTS ") + table);
    db.Close();
}

class BenchApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

private:
    void OnTick();
    void Finish();

    mainApp* window = nullptr;
    wxTimer ticks;
    wxTimer timeout;
    Clock::time_point buildStarted;
    Clock::time_point lastTick;
    Clock::time_point lastStep;
    std::vector<double> gaps;
    std::vector<double> steps;
    bool finished = false;
    int result = 1;
};

bool BenchApp::OnInit()
{
    wxInitAllImageHandlers();
    InitLayoutHandlers();
    if (!LoadLayoutFiles())
        return false;
    window = new mainApp(nullptr);
    if (!window->StartedUp()) {
        window->Destroy();
        return false;
    }
    window->Show(true);
    SetTopWindow(window);
    // The learner types a search: the first one starts the build.
    CallAfter([this] {
        auto* field = dynamic_cast<wxSearchCtrl*>(window->FindWindow(XRCID("ID_SEARCH")));
        buildStarted = Clock::now();
        field->SetValue("gakkou");
        const double startMs = Ms(Clock::now() - buildStarted);
        if (!window->Faces().search.PreparingIndex()) {
            std::cerr << "vokabo_index_build_bench: the search started no build in the background\n";
            Finish();
            return;
        }
        std::printf("  the search typed, the build started: %.1f ms\n", startMs);
        lastTick = lastStep = Clock::now();
        ticks.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
        ticks.Start(static_cast<int>(tickEvery.count()));
    });
    timeout.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        std::cerr << "vokabo_index_build_bench: the build did not end within ten minutes\n";
        Finish();
    });
    timeout.StartOnce(600000);
    return true;
}

void BenchApp::OnTick()
{
    const Clock::time_point now = Clock::now();
    gaps.push_back(Ms(now - lastTick));
    lastTick = now;
    if (!window->Faces().search.PreparingIndex()) {
        result = 0;
        Finish();
        return;
    }
    if (now - lastStep >= stepEvery) {
        // Next, through the window's own handler: the card read, its view
        // counted (a write), the page set.
        auto* next = dynamic_cast<wxButton*>(window->FindWindow(XRCID("ID_NEXT")));
        wxCommandEvent click(wxEVT_BUTTON, next->GetId());
        click.SetEventObject(next);
        const Clock::time_point before = Clock::now();
        next->ProcessWindowEvent(click);
        lastStep = Clock::now();
        steps.push_back(Ms(lastStep - before));
    }
}

void BenchApp::Finish()
{
    if (finished)
        return;
    finished = true;
    ticks.Stop();
    timeout.Stop();
    const double buildMs = Ms(Clock::now() - buildStarted);
    if (result == 0) {
        std::sort(gaps.begin(), gaps.end());
        const double longest = gaps.empty() ? 0 : gaps.back();
        const auto pastFrame = std::count_if(gaps.begin(), gaps.end(), [](double gap) { return gap > frameMs; });
        const double p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
        const double slowestStep = steps.empty() ? 0 : *std::max_element(steps.begin(), steps.end());
        WordDatabase& db = window->Session().Database();
        const bool ready = search::SearchIndexIsReady(db);
        int viewed = 0;
        db.ForEachInt("SELECT count(*) FROM main WHERE nbview > 0", [&viewed](int count) { viewed = count; });
        std::printf("  built beside the window in %.0f ms (index ready: %s)\n", buildMs, ready ? "yes" : "NO");
        std::printf("  event loop: %zu ticks of %d ms; gaps: 99th percentile %.1f ms, %zu past one frame (%.0f ms),"
                    " longest %.1f ms (goal: under %.0f ms: %s)\n",
                    gaps.size(), static_cast<int>(tickEvery.count()), p99, static_cast<std::size_t>(pastFrame),
                    frameMs, longest, stallGoalMs, longest < stallGoalMs ? "met" : "NOT met");
        std::sort(steps.begin(), steps.end());
        const double medianStep = steps.empty() ? 0 : steps[steps.size() / 2];
        std::printf("  %zu Next steps meanwhile, each with its view count written (%d words viewed): median %.1f ms,"
                    " slowest %.1f ms\n",
                    steps.size(), viewed, medianStep, slowestStep);
        if (!ready)
            result = 1;
    }
    std::fflush(stdout);
    window->Close(true);
}

int BenchApp::OnExit()
{
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: vokabo_index_build_bench DICT.sqlite\n";
        return 2;
    }
    try {
        WorkingCopies copies(argv[1]);
        const std::string database = copies.Indexed("dict");
        PrepareOlderFile(database);
        CopyDeliveredFiles(VOKABO_RESOURCE_DIR, copies.Folder());
        if (chdir(copies.Folder().c_str()) != 0) {
            std::perror(copies.Folder().c_str());
            return 2;
        }
        std::printf("Search index built beside the window (%s, the index dropped first):\n", argv[1]);
        std::fflush(stdout);
        auto* app = new BenchApp;
        wxApp::SetInstance(app);
        int fakeArgc = 1;
        const int status = wxEntry(fakeArgc, argv);
        return status;
    } catch (const std::exception& e) {
        std::cerr << "vokabo_index_build_bench: " << e.what() << "\n";
        return 2;
    }
}
