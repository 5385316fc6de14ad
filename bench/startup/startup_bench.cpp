// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_startup_bench: start-up to the first card painted, and the study
// steps through the real main window, on a full word database.
//
//   xvfb-run -a vokabo_startup_bench DICT.sqlite [--runs=N]
//
// Start-up is timed from outside: each run is a fresh process started in a
// run folder that holds the real layout files and a copy of the database,
// timed from just before it is started until its card page has been painted
// for the first time. Where the time inside the main window's construction
// goes is measured by more fresh processes that do its dear steps one by
// one. The window steps then run in one more process: each Next or Previous
// click through the window's own handler, with the HTML page laid out and
// painted before the clock stops.
#include "app/FontWarmUp.h"
#include "app/LayoutFiles.h"
#include "app/LayoutHandlers.h"
#include "bench/Median.h"
#include "bench/ReferenceWork.h"
#include "bench/RunFolder.h"
#include "bench/StudyPaths.h"
#include "deck/DeckLoad.h"
#include "deck/DeckPosition.h"
#include "deck/DeckQueries.h"
#include "deck/PartOfSpeech.h"
#include "deck/SavedPlace.h"
#include "mainwindow/mainApp.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>
#include <wx/xrc/xmlres.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int defaultRuns = 7;
constexpr double startupGoalMs = 300;
constexpr double floorRatioGoal = 1.5;
// A deck picked in the window: its build and its first card, at any size of
// the dictionary.
constexpr double deckPickGoalMs = 100.0;
constexpr double stepGoalMs = 16;
// The pause before each child is started.
constexpr useconds_t settleUs = 100000;

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string Ms(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, ms < 10 ? "%.3f" : "%.1f", ms);
    // A measure without samples has a NaN median (bench/Median.h).
    return ms >= 0 ? text : "-";
}

wxString LabelOf(const char* code)
{
    for (const PartOfSpeech& entry : partsOfSpeech) {
        if (std::strcmp(entry.code, code) == 0)
            return entry.description;
    }
    return wxString();
}

// --- the child processes -------------------------------------------------

// phasesPerCardQuery does the deck step the way the per-card-query program
// did: the count statement, then the deck query with " LIMIT 1 OFFSET " and
// the saved position for the card.
// floor is an empty frame of the same toolkit, started the same way: what
// no program on this toolkit can start faster than.
enum class ChildMode { floor, startup, phases, phasesPerCardQuery, steps };

// Finds the controls the window keeps private by their layout names, as a
// learner finds them on screen.
template <typename Control>
Control* Find(wxWindow* frame, const char* xrcName)
{
    return dynamic_cast<Control*>(frame->FindWindow(XRCID(xrcName)));
}

class BenchApp : public wxApp {
public:
    BenchApp(ChildMode mode, long long startNs) : mode(mode), startNs(startNs) {}

    bool OnInit() override;

private:
    void Report(const std::string& line);
    bool ShowEmptyFrame();
    bool BuildInPhases();
    // Counts the window's paints and, once its first paint is handled,
    // calls OnFirstPaint.
    void WatchPaints(wxWindow* window);
    void OnFirstPaint();
    void RunSteps();
    double TimedStep(const std::function<void()>& step);

    ChildMode mode;
    long long startNs;
    std::optional<FontWarmUp> fonts;
    // The main window, or in phases mode a plain frame built from its layout.
    wxFrame* frame = nullptr;
    mainApp* window = nullptr;
    std::string phaseTimes;
    wxHtmlWindow* page = nullptr;
    long long toolkitNs = 0, layoutsNs = 0, windowNs = 0, shownNs = 0;
    bool painted = false;
    int paints = 0;
    wxTimer watchdog;
};

void BenchApp::Report(const std::string& line)
{
    std::cout << line << std::endl;
}

bool BenchApp::OnInit()
{
    toolkitNs = NowNs();
    if (mode == ChildMode::floor)
        return ShowEmptyFrame();
    // As vokaboApp::OnInit begins it; an empty frame measures no text.
    fonts.emplace();
    // vokaboApp::OnInit step by step, with a clock read between the steps.
    wxInitAllImageHandlers();
    InitLayoutHandlers();
    if (!LoadLayoutFiles())
        return false;
    layoutsNs = NowNs();
    if (mode == ChildMode::phases || mode == ChildMode::phasesPerCardQuery) {
        if (!BuildInPhases())
            return false;
    } else {
        window = new mainApp(nullptr);
        frame = window;
        if (!window->StartedUp()) {
            window->Destroy();
            return false;
        }
    }
    windowNs = NowNs();
    page = Find<wxHtmlWindow>(frame, "ID_HTMLWINDOW1");
    WatchPaints(page);
    frame->Show(true);
    SetTopWindow(frame);
    shownNs = NowNs();
    watchdog.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        std::cerr << "vokabo_startup_bench: the card page was never painted\n";
        std::exit(3);
    });
    watchdog.StartOnce(60000);
    return true;
}

bool BenchApp::ShowEmptyFrame()
{
    frame = new wxFrame(nullptr, wxID_ANY, "Vokabo - Japanese vocabulary", wxDefaultPosition, wxSize(780, 680));
    WatchPaints(frame);
    frame->Show(true);
    SetTopWindow(frame);
    shownNs = NowNs();
    return true;
}

// The dear steps of the main window's construction, each on its own clock,
// in the order the constructor takes them: the database opened, the saved
// deck built, the window built from its layout, the saved card read and
// its page set.
bool BenchApp::BuildInPhases()
{
    std::ostringstream times;
    long long clock = NowNs();
    auto lap = [&](const char* phase) {
        const long long now = NowNs();
        times << " " << phase << "=" << (now - clock) / 1e6;
        clock = now;
    };
    static WordDatabase db;
    db.Open("dict.sqlite");
    lap("open");
    int saved = 0;
    db.ForEachInt("SELECT quitstate FROM quitstate WHERE id = 2", [&saved](int position) { saved = position; });
    const DeckDefinition definition = CategoryDeck(commonNounCode, false);
    int wordId = 0;
    if (mode == ChildMode::phasesPerCardQuery) {
        int size = 0;
        db.ForEachInt(CountStatement(definition.query), [&size](int count) { size = count; });
        db.ForEachInt(FetchStatement(definition.query, SavedStartPosition(saved, size)),
                      [&wordId](int id) { wordId = id; });
        lap("querydeck");
    } else {
        const std::vector<Deck::WordId> ids = LoadDeckIds(db, definition);
        if (!ids.empty())
            wordId = static_cast<int>(ids[std::min(static_cast<std::size_t>(std::max(saved, 0)), ids.size() - 1)]);
        lap("deck");
    }
    frame = new wxFrame;
    if (!wxXmlResource::Get()->LoadObject(frame, nullptr, "mainApp", "wxFrame"))
        return false;
    lap("layout");
    static const CardReader card;
    const wxString text = card.Page(db, wordId);
    Find<wxHtmlWindow>(frame, "ID_HTMLWINDOW1")->SetPage(text);
    lap("page");
    phaseTimes = times.str();
    return true;
}

void BenchApp::WatchPaints(wxWindow* window)
{
    window->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        ++paints;
        event.Skip();
        if (!painted) {
            painted = true;
            // Runs once the window's own paint handler is done.
            CallAfter(&BenchApp::OnFirstPaint);
        }
    });
}

void BenchApp::OnFirstPaint()
{
    const long long paintedNs = NowNs();
    if (mode == ChildMode::floor) {
        std::ostringstream line;
        line << "floor=" << (paintedNs - startNs) / 1e6 << " floortoolkit=" << (toolkitNs - startNs) / 1e6
             << " floorshown=" << (shownNs - startNs) / 1e6;
        Report(line.str());
    } else if (mode == ChildMode::phases || mode == ChildMode::phasesPerCardQuery) {
        Report("phases" + phaseTimes + " paint=" + std::to_string((paintedNs - shownNs) / 1e6));
    } else if (mode == ChildMode::startup) {
        std::ostringstream line;
        line << "startup toolkit=" << (toolkitNs - startNs) / 1e6 << " layouts=" << (layoutsNs - startNs) / 1e6
             << " window=" << (windowNs - startNs) / 1e6 << " shown=" << (shownNs - startNs) / 1e6
             << " painted=" << (paintedNs - startNs) / 1e6;
        Report(line.str());
    } else {
        RunSteps();
    }
    watchdog.Stop();
    // Closing by the window's own button saves nothing, which keeps every
    // run starting from the same place.
    frame->Destroy();
}

double BenchApp::TimedStep(const std::function<void()>& step)
{
    const int paintsBefore = paints;
    const long long start = NowNs();
    step();
    // Lays out and paints what the step changed before the clock stops.
    frame->Update();
    const long long end = NowNs();
    if (paints == paintsBefore)
        std::cerr << "vokabo_startup_bench: a step painted nothing\n";
    return (end - start) / 1e6;
}

void BenchApp::RunSteps()
{
    wxChoice* categoryChoice = Find<wxChoice>(frame, "ID_CHOICE1");
    wxChoice* ratingFilterChoice = Find<wxChoice>(frame, "ID_CHOICE3");
    wxCheckBox* randomOrderBox = Find<wxCheckBox>(frame, "ID_CHECKBOX1");
    wxCheckBox* romajiBox = Find<wxCheckBox>(frame, "ID_CHECKBOX3");
    wxCheckBox* exampleSearchBox = Find<wxCheckBox>(frame, "ID_CHECKBOX2");
    romajiBox->SetValue(true);
    exampleSearchBox->SetValue(false);

    // The saved position is the one way into the middle of a deck that the
    // window offers; it is written by a second connection, as another
    // program could.
    wxSQLite3Database side;
    side.Open("dict.sqlite");
    side.SetBusyTimeout(3000);
    auto showAt = [&](int position) {
        side.ExecuteUpdate(wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 2", position));
        // No saved word: the position alone places the card.
        side.ExecuteUpdate("UPDATE quitstate SET quitstate = 0 WHERE id = 5");
        window->ShowCardAtSavedPosition();
    };

    struct DeckCase {
        const char* name;
        const char* code;
        bool qualified;
    };
    const DeckCase decks[] = {
        {"noun-only", "&n;", false}, {"n-all", "&n;", true}, {"vs", "&vs;", false}, {"v5k-s", "&v5k-s;", false}};
    const int repeats = 7;
    double worst = 0;
    double worstPick = 0;
    std::cout << "window steps (median of " << repeats << " clicks, ms, page laid out and painted)\n";
    std::printf("%-24s %12s %12s %12s\n", "deck/order/position", "pick deck", "Next", "Previous");
    for (const DeckCase& deckCase : decks) {
        for (const bool random : {false, true}) {
            randomOrderBox->SetValue(random);
            const wxString label = LabelOf(deckCase.code);
            categoryChoice->SetSelection(categoryChoice->FindString(label, true));
            std::vector<double> picks;
            auto pick = [&] {
                if (deckCase.qualified) {
                    ratingFilterChoice->SetSelection(0);
                    wxCommandEvent event(wxEVT_CHOICE, XRCID("ID_CHOICE3"));
                    event.SetInt(0);
                    window->OnRatingFilterSelect(event);
                } else {
                    wxCommandEvent event(wxEVT_CHOICE, XRCID("ID_CHOICE1"));
                    event.SetString(label);
                    window->OnCategorySelect(event);
                }
            };
            if (deckCase.qualified) {
                // The rating filter narrows the deck of the category on show.
                wxCommandEvent event(wxEVT_CHOICE, XRCID("ID_CHOICE1"));
                event.SetString(label);
                window->OnCategorySelect(event);
            }
            for (int i = 0; i < repeats; ++i)
                picks.push_back(TimedStep(pick));
            worstPick = std::max(worstPick, Median(picks));
            const int size = window->DeckSize();
            const std::pair<const char*, int> positions[] = {
                {"first", 0}, {"middle", size / 2}, {"last", size - 1}};
            for (const auto& [positionName, target] : positions) {
                std::vector<double> nexts, previouses;
                for (int i = 0; i < repeats; ++i) {
                    showAt(target == 0 ? size - 1 : target - 1);
                    nexts.push_back(TimedStep([&] {
                        wxCommandEvent event(wxEVT_BUTTON, XRCID("ID_NEXT"));
                        window->OnNextClick(event);
                    }));
                    if (window->DeckPosition() != target)
                        std::cerr << "vokabo_startup_bench: Next landed on " << window->DeckPosition() << ", not "
                                  << target << "\n";
                    showAt(target == size - 1 ? 0 : target + 1);
                    previouses.push_back(TimedStep([&] {
                        wxCommandEvent event(wxEVT_BUTTON, XRCID("ID_PREVIOUS"));
                        window->OnPreviousClick(event);
                    }));
                }
                const double next = Median(nexts), previous = Median(previouses);
                worst = std::max({worst, next, previous});
                const std::string key =
                    std::string(deckCase.name) + "/" + (random ? "random" : "word") + "/" + positionName;
                std::printf("%-24s %12s %12s %12s\n", key.c_str(),
                            std::string(positionName) == "first" ? Ms(Median(picks)).c_str() : "", Ms(next).c_str(),
                            Ms(previous).c_str());
            }
        }
    }
    // The card's view, on the common-noun deck in word order: Next with the
    // card following the theme (each page passes the colour processor),
    // Next with the window 400 pixels taller (the type scaled to the
    // card's height), and the focus view entered and left.
    auto command = [&](const char* name) {
        wxCommandEvent event(wxEVT_MENU, XRCID(name));
        window->ProcessWindowEvent(event);
    };
    randomOrderBox->SetValue(false);
    {
        wxCommandEvent event(wxEVT_CHOICE, XRCID("ID_CHOICE1"));
        event.SetString(LabelOf("&n;"));
        window->OnCategorySelect(event);
    }
    auto nextMedian = [&] {
        std::vector<double> nexts;
        for (int i = 0; i < repeats; ++i) {
            showAt(0);
            nexts.push_back(TimedStep([&] {
                wxCommandEvent event(wxEVT_BUTTON, XRCID("ID_NEXT"));
                window->OnNextClick(event);
            }));
        }
        return Median(nexts);
    };
    std::cout << "the card's view (noun-only, word order, median of " << repeats << ", ms)\n";
    auto row = [](const char* name, double ms) { std::printf("  %-60s %8s\n", name, Ms(ms).c_str()); std::fflush(stdout); };
    const double plain = nextMedian();
    row("Next, the card's own colours", plain);
    command("menu_card_follows_theme");
    const double themed = nextMedian();
    row("Next, Card follows the theme", themed);
    command("menu_card_follows_theme");
    // In the focus view the card takes the rows' room: its type is scaled
    // to its height (by half again in the window's own size).
    command("menu_focus_view");
    wxYield();
    const double focused = nextMedian();
    row("Next in the focus view (the card taller, its type scaled)", focused);
    command("menu_focus_view");
    wxYield();
    std::vector<double> enters, leaves;
    for (int i = 0; i < repeats; ++i) {
        enters.push_back(TimedStep([&] { command("menu_focus_view"); }));
        wxYield();
        leaves.push_back(TimedStep([&] { command("menu_focus_view"); }));
        wxYield();
    }
    const double enter = Median(enters), leave = Median(leaves);
    row("F11: focus view entered", enter);
    row("F11: focus view left", leave);
    worst = std::max({worst, themed, focused, enter, leave});
    std::cout << "goal: every window step under " << stepGoalMs << " ms; worst median " << Ms(worst) << " ms: "
              << (worst < stepGoalMs ? "met" : "NOT met") << std::endl;
    std::cout << "goal: every deck pick under " << deckPickGoalMs << " ms; worst median " << Ms(worstPick)
              << " ms: " << (worstPick < deckPickGoalMs ? "met" : "NOT met") << std::endl;
}

int RunChild(int argc, char** argv, ChildMode mode, const char* folder, long long startNs)
{
    if (chdir(folder) != 0) {
        std::perror(folder);
        return 2;
    }
    wxApp::SetInstance(new BenchApp(mode, startNs));
    return wxEntry(argc, argv);
}

// --- the parent ----------------------------------------------------------

// Makes the run folder's database start as a returning learner's would:
// no splash, no tips dialog waiting for a click, the common-noun deck (the
// first item of the category choice, the largest deck) at its last card.
int PrepareDatabase(const fs::path& database)
{
    wxSQLite3Database db;
    db.Open(wxString::FromUTF8(database.string()));
    db.ExecuteUpdate("UPDATE pref SET pref = 0");
    int size = 0;
    {
        wxSQLite3ResultSet count = db.ExecuteQuery(CountStatement(NounOnlyDeckQuery(OrderTerm(false))));
        if (count.NextRow())
            size = count.GetInt(0, 0);
    }
    db.Close();
    // The place as quitting there writes it: the word on display too.
    WordDatabase words;
    words.Open(wxString::FromUTF8(database.string()));
    const std::vector<Deck::WordId> ids = LoadDeckIds(words, CategoryDeck(commonNounCode, false));
    WriteSavedPlace(words, 0, size - 1, std::nullopt, ids.back());
    return size;
}

// What the folder's windows.ini holds before a start-up run: nothing (as
// on the first start), the main window's place as a quit leaves it, or
// that place with the focus view.
enum class Remembered { nothing, place, focusView };

void PrepareWindowMemory(const fs::path& folder, Remembered remembered)
{
    const fs::path file = folder / "windows.ini";
    std::error_code ignored;
    fs::remove(file, ignored);
    if (remembered == Remembered::nothing)
        return;
    std::FILE* ini = std::fopen(file.c_str(), "w");
    if (ini == nullptr)
        return;
    std::fprintf(ini, "[Persistent_Options/Window/mainApp]\nx=120\ny=80\nw=900\nh=720\nMaximized=0\nIconized=0\n%s",
                 remembered == Remembered::focusView ? "FocusView=1\n" : "");
    std::fclose(ini);
}

// Starts this program again as a child in folder; returns its standard
// output, or nothing when it failed.
std::string RunChildProcess(const char* self, const char* mode, const fs::path& folder)
{
    int out[2];
    if (pipe(out) != 0)
        return std::string();
    const std::string folderText = folder.string();
    const long long start = NowNs();
    const std::string startText = std::to_string(start);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, mode, folderText.c_str(), startText.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "vokabo_startup_bench: the " << mode << " run failed (status " << status << ")\n";
        return std::string();
    }
    return text;
}

std::map<std::string, double> ParseStartup(const std::string& text)
{
    std::map<std::string, double> values;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals != std::string::npos)
            values[word.substr(0, equals)] = std::atof(word.c_str() + equals + 1);
    }
    return values;
}

int RunParent(const char* self, const std::string& source, int runs)
{
    if (!fs::is_regular_file(source)) {
        std::cerr << "vokabo_startup_bench: no word database at " << source << "\n";
        return 2;
    }
    std::string pattern = (fs::absolute(source).parent_path() / "startup-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "vokabo_startup_bench: cannot make a run folder beside " << source << "\n";
        return 2;
    }
    const fs::path folder = pattern;
    int result = 0;
    try {
        CopyDeliveredFiles(VOKABO_RESOURCE_DIR, folder);
        fs::copy_file(source, folder / "dict.sqlite");
        if (fs::exists(source + "-wal"))
            fs::copy_file(source + "-wal", folder / "dict.sqlite-wal");
        const int size = PrepareDatabase(folder / "dict.sqlite");
        std::cout << "start-up: " << source << ", common-noun deck of " << size << " words at its last card, "
                  << runs << " runs after one warm-up run\n";

        // Whole start-ups and start-ups in steps take turns, so that a burst
        // of load from elsewhere falls on both alike.
        struct Measure {
            const char* key;
            const char* meaning;
        };
        const Measure wholeStartup[] = {
            {"toolkit", "toolkit up (process start, libraries, GTK and the X connection)"},
            {"layouts", "layout files loaded"},
            {"window", "main window built (database opened, the saved word's card page set)"},
            {"shown", "window shown"},
            {"painted", "first card painted"},
        };
        const Measure inSteps[] = {
            {"open", "database opened (WordDatabase::Open)"},
            {"deck", "common-noun deck read (LoadDeckIds; the program does it after the first paint)"},
            {"layout", "window built from mainApp.xrc (LoadObject)"},
            {"page", "saved card read, page text made and set (SetPage)"},
            {"paint", "window shown until the page is painted"},
        };
        std::map<std::string, std::vector<double>> samples;
        for (int run = 0; run <= runs && result == 0; ++run) {
            const long long referenceStart = NowNs();
            volatile std::uint32_t reference = ReferenceWork();
            (void)reference;
            if (run > 0)
                samples["reference"].push_back((NowNs() - referenceStart) / 1e6);
            // The floor and the start-up take turns at going first, and every
            // child starts once the X server has finished with the one
            // before: the one started second found its connection slower
            // (toolkit up 12 ms later), which fell on the start-up alone.
            // The start-ups with a remembered window place (and the focus
            // view) take their turns too, each counted under its own keys.
            const char* const floorFirst[] = {"--floor", "--startup", "--phases", "--phases-per-card-query",
                                              "--startup-place", "--startup-focus-view"};
            const char* const startupFirst[] = {"--startup", "--floor", "--phases", "--phases-per-card-query",
                                                "--startup-focus-view", "--startup-place"};
            for (const char* mode : run % 2 == 0 ? floorFirst : startupFirst) {
                usleep(settleUs);
                const bool place = std::strcmp(mode, "--startup-place") == 0;
                const bool focusView = std::strcmp(mode, "--startup-focus-view") == 0;
                PrepareWindowMemory(folder, place       ? Remembered::place
                                            : focusView ? Remembered::focusView
                                                        : Remembered::nothing);
                const std::string prefix = place ? "place-" : focusView ? "focus-" : "";
                const std::map<std::string, double> values = ParseStartup(RunChildProcess(self, mode, folder));
                if (values.count("painted") == 0 && values.count("paint") == 0 && values.count("floor") == 0) {
                    result = 1;
                    break;
                }
                // The first run of each only warms the caches.
                if (run == 0)
                    continue;
                // The other steps of that run are counted once already.
                const bool perCardQuery = std::strcmp(mode, "--phases-per-card-query") == 0;
                for (const auto& [key, value] : values) {
                    if (!perCardQuery || key == "querydeck")
                        samples[prefix + key].push_back(value);
                }
            }
        }
        if (result == 0) {
            std::cout << "start-up, median of " << runs << " runs, ms from process start:\n";
            for (const Measure& measure : wholeStartup)
                std::printf("  %-72s %8s\n", measure.meaning, Ms(Median(samples[measure.key])).c_str());
            const double painted = Median(samples["painted"]);
            std::cout << "goal: start-up to the first card under " << startupGoalMs << " ms: "
                      << (painted < startupGoalMs ? "met" : "NOT met") << "\n";
            // Side by side, run for run, so that the machine's speed at the
            // time falls on both alike.
            const double floor = Median(samples["floor"]);
            const double ratio = painted / floor;
            std::printf("floor (an empty frame of the same toolkit started the same way, painted): %s ms\n",
                        Ms(floor).c_str());
            std::printf("  toolkit up in the floor runs: %s ms, in the start-up runs: %s ms\n",
                        Ms(Median(samples["floortoolkit"])).c_str(), Ms(Median(samples["toolkit"])).c_str());
            std::printf("start-up (first card painted): %s ms; ratio start-up / floor: %.2f\n", Ms(painted).c_str(),
                        ratio);
            std::cout << "goal: start-up within " << floorRatioGoal << " times the floor: "
                      << (ratio <= floorRatioGoal ? "met" : "NOT met") << "\n";
            // windows.ini: the main window's place restored (and fitted to
            // the screen) before it is shown, or that and the focus view.
            const double withPlace = Median(samples["place-painted"]);
            const double withFocus = Median(samples["focus-painted"]);
            std::printf("first card painted with the window's place remembered (windows.ini): %s ms (%+.1f ms)\n",
                        Ms(withPlace).c_str(), withPlace - painted);
            std::printf("first card painted with the place and the focus view remembered: %s ms (%+.1f ms)\n",
                        Ms(withFocus).c_str(), withFocus - painted);
            std::cout << "goal: start-up to the first card under " << startupGoalMs
                      << " ms with a remembered place and focus view: "
                      << (std::max(withPlace, withFocus) < startupGoalMs ? "met" : "NOT met") << "\n\n";
            std::cout << "inside the main window's construction, each step on its own clock, median of " << runs
                      << " runs, ms:\n";
            for (const Measure& measure : inSteps)
                std::printf("  %-72s %8s\n", measure.meaning, Ms(Median(samples[measure.key])).c_str());
            const double perCardQuery = Median(samples["querydeck"]);
            std::printf("  %-72s %8s\n", "the deck step the per-card-query way (count, then LIMIT 1 OFFSET saved)",
                        Ms(perCardQuery).c_str());
            // The program reads its deck after the first paint; the
            // per-card-query way needs its deck step before it.
            std::printf("%-74s %8s\n", "start-up the per-card-query way (estimated: its deck step added)",
                        Ms(painted + perCardQuery).c_str());
            std::cout << "reference work (sorting a million numbers; shows how fast the shared machine was): "
                      << Ms(Median(samples["reference"])) << " ms\n\n";
            const std::string steps = RunChildProcess(self, "--steps", folder);
            std::cout << steps;
            if (steps.empty())
                result = 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "vokabo_startup_bench: " << e.what() << "\n";
        result = 1;
    } catch (const wxSQLite3Exception& e) {
        std::cerr << "vokabo_startup_bench: " << e.GetMessage().utf8_string() << "\n";
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const std::map<std::string, ChildMode> childModes = {
        {"--floor", ChildMode::floor},
        {"--startup", ChildMode::startup},
        {"--startup-place", ChildMode::startup},
        {"--startup-focus-view", ChildMode::startup},
        {"--phases", ChildMode::phases},
        {"--phases-per-card-query", ChildMode::phasesPerCardQuery},
        {"--steps", ChildMode::steps}};
    if (argc == 4 && childModes.count(argv[1]) != 0) {
        const ChildMode mode = childModes.at(argv[1]);
        const long long start = std::atoll(argv[3]);
        int childArgc = 1;
        return RunChild(childArgc, argv, mode, argv[2], start);
    }
    std::string source;
    int runs = defaultRuns;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else
            source = argv[i];
    }
    if (source.empty() && std::getenv("VOKABO_BENCH_DB") != nullptr)
        source = std::getenv("VOKABO_BENCH_DB");
    if (source.empty()) {
        std::cerr << "usage: xvfb-run -a vokabo_startup_bench DICT.sqlite [--runs=N]  (or set VOKABO_BENCH_DB)\n";
        return 2;
    }
    // The children are started by path: this very program.
    const std::string self = fs::canonical("/proc/self/exe").string();
    return RunParent(self.c_str(), source, runs);
}
