// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window on the real main window: the tool and F9 open it
// (one window however often), it shows the figures of the review log and
// the memory states, drawn with bar heights its geometry gives, Ctrl+I
// shows the reviews of the word on display, and an older file without the
// feature tables opens it with empty figures and stays as it was.
//
// Every expected figure below is worked out by hand from the fixture that
// SetUp writes; the comment there lists it day by day.
#include "GuiTest.h"
#include "mainwindow/StudyFaces.h"

#include "faces/StatisticsCharts.h"
#include "store/Clock.h"

#include <wx/app.h>
#include <wx/file.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr long long hour = 60 * 60;

FixtureWord Noun(int id, const wchar_t* written, const wchar_t* reading, const wchar_t* gloss)
{
    return FixtureWord{id, {written}, {reading}, {gloss}, {L"&n;"}};
}

class StatisticsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Ten in the morning, local time.
        now = StartOfLocalDay(LocalDay(std::time(nullptr))) + 10 * hour;
        SetProgramClock(std::make_shared<FixedClock>(now));
        WriteDatabase({Noun(1, L"一", L"いち", L"one"), Noun(2, L"二", L"に", L"two"), Noun(3, L"三", L"さん", L"three"),
                       Noun(4, L"四", L"よん", L"four"), Noun(5, L"五", L"ご", L"five"), Noun(6, L"六", L"ろく", L"six"),
                       Noun(7, L"七", L"なな", L"seven"), Noun(8, L"八", L"はち", L"eight")});
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        SetProgramClock(nullptr);
    }

    // The time `hours` into the local day `days` from today.
    long long At(long long days, long long hours) const { return StartOfLocalDay(LocalDay(now) + days) + hours * hour; }
    long long DayStart(long long days) const { return StartOfLocalDay(LocalDay(now) + days); }

    // Days from today, grade, elapsed days as logged:
    //   word 1: -20 Good (first), -10 Again (10), -2 Good (8); stability 5, due -1: young, due today
    //   word 2: -40 Good (first), -5 Easy (35); stability 40, due today: mature
    //   word 3: -3 Good (first), today 08:00 Again (3); due +1: learning
    //   word 4: -400 Good (first), -100 Good (300); stability 40, due +1: mature
    //   word 5: today 07:00 Good (first); stability 3, due +1: young
    //   word 6: -1 09:00 Hard (first), -1 15:00 Good (0, same day); stability 2, due +3: young
    //   word 7: +2 Good (5), a clock set back: no memory state, so new
    //   word 8: never graded: new
    void WriteReviewLog()
    {
        FixtureDatabase db(DbPath());
        const struct {
            int word;
            long long days, hours;
            int grade, elapsed;
        } reviews[] = {
            {1, -20, 9, 3, 0}, {1, -10, 9, 1, 10}, {1, -2, 9, 3, 8},  {2, -40, 9, 3, 0},  {2, -5, 9, 4, 35},
            {3, -3, 9, 3, 0},  {3, 0, 8, 1, 3},    {4, -400, 9, 3, 0}, {4, -100, 9, 3, 300}, {5, 0, 7, 3, 0},
            {6, -1, 9, 2, 0},  {6, -1, 15, 3, 0},  {7, 2, 9, 3, 5},
        };
        for (const auto& r : reviews)
            db.Sql(wxString::Format("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) "
                                    "VALUES (%d, %lld, %d, %d)",
                                    r.word, At(r.days, r.hours), r.grade, r.elapsed));
        const struct {
            int word;
            double stability;
            long long dueDays, lastDays, lastHours;
        } states[] = {
            {1, 5, -1, -2, 9}, {2, 40, 0, -5, 9}, {3, 1.2, 1, 0, 8}, {4, 40, 1, -100, 9}, {5, 3, 1, 0, 7}, {6, 2, 3, -1, 15},
        };
        for (const auto& s : states)
            db.Sql(wxString::Format("INSERT INTO memory_state VALUES (%d, %f, 5.0, %lld, %lld, 1, 0)", s.word,
                                    s.stability, DayStart(s.dueDays), At(s.lastDays, s.lastHours)));
    }

    StatisticsFace& Face() { return frame->Faces().statistics; }

    // The statistics windows on screen, not closing.
    int StatisticsWindows() const
    {
        int count = 0;
        for (wxWindow* child : frame->GetChildren()) {
            if (dynamic_cast<StatisticsWindow*>(child) != nullptr && child->IsShown() &&
                !wxTheApp->IsScheduledForDestruction(child))
                ++count;
        }
        return count;
    }

    static bool Alive(wxWindow* window)
    {
        return wxTopLevelWindows.Find(window) != nullptr && !wxTheApp->IsScheduledForDestruction(window);
    }

    // The window's last paint, forced if none has come yet.
    bool Painted(StatisticsWindow& window)
    {
        window.Refresh();
        window.Update();
        return RunUntil([&window] { return window.Paints() > 0; });
    }

    // The command a key sends, as the accelerator table sends it.
    void Command(const char* name)
    {
        wxCommandEvent command(wxEVT_MENU, XRCID(name));
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
        Yield();
    }

    static wxString Cell(const wxListCtrl& list, long row, int column) { return list.GetItemText(row, column); }

    std::time_t now = 0;
};

} // namespace

// The charts' geometry, called directly. Weekdays and calendar places are
// from the calendar (1970-01-01 a Thursday, 2025-12-18 day 20440 a
// Thursday, the year's calendar from 2024-12-19, also a Thursday; day 20444,
// 2025-12-22, a Monday whose calendar starts on Monday 2024-12-23).
TEST(StatisticsCharts, BarHeightsAreInProportionRoundedAndAtLeastAPixel)
{
    const struct {
        int count, maxCount, fullHeight, height;
    } cases[] = {
        {0, 3, 140, 0}, {3, 3, 140, 140}, {2, 3, 140, 93}, {1, 3, 140, 47},  {1, 2, 140, 70},
        {1, 1000, 140, 1}, {5, 0, 140, 0}, {0, 0, 140, 0}, {999, 1000, 140, 140},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charts::BarHeight(c.count, c.maxCount, c.fullHeight), c.height)
            << c.count << " of " << c.maxCount << " in " << c.fullHeight;
}

TEST(StatisticsCharts, CalendarDaysSitInWeekColumnsFromMondayWithTodayInTheLast)
{
    const std::pair<long long, int> weekdays[] = {{0, 3}, {4, 0}, {-1, 2}, {20440, 3}, {20443, 6}};
    for (const auto& [day, weekday] : weekdays)
        EXPECT_EQ(charts::Weekday(day), weekday) << "day " << day;
    const struct {
        long long today;
        int index;
        charts::CalendarCell cell;
    } cases[] = {
        {20440, 0, {0, 3}},   {20440, 1, {0, 4}},   {20440, 4, {1, 0}},   {20440, 363, {52, 2}},
        {20440, 364, {52, 3}}, {20443, 364, {52, 6}}, {20444, 364, {52, 0}}, {20444, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        const charts::CalendarCell cell = charts::CalendarCellOf(c.today, c.index);
        EXPECT_EQ(cell.column, c.cell.column) << "today " << c.today << ", index " << c.index;
        EXPECT_EQ(cell.row, c.cell.row) << "today " << c.today << ", index " << c.index;
    }
    for (long long today = 20440; today < 20447; ++today)
        EXPECT_EQ(charts::CalendarColumns(today), 53) << "today " << today;
}

TEST(StatisticsCharts, ShadeLevelsAreTheQuarterOfTheBusiestDayReached)
{
    const struct {
        int count, maxCount, level;
    } cases[] = {
        {0, 2, 0},    {1, 2, 2},     {2, 2, 4},     {1, 100, 1},   {25, 100, 1},
        {26, 100, 2}, {75, 100, 3},  {76, 100, 4},  {100, 100, 4}, {3, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charts::ShadeLevel(c.count, c.maxCount), c.level) << c.count << " of " << c.maxCount;
}

TEST(StatisticsCharts, TheGradedWordsFillTheStateBarInProportion)
{
    const struct {
        review::WordsByState words;
        std::array<int, 3> widths;
    } cases[] = {
        {{100, 1, 1, 2}, {25, 25, 50}},
        {{0, 1, 1, 1}, {33, 34, 33}},
        {{5, 0, 0, 0}, {0, 0, 0}},
        {{5, 0, 3, 0}, {0, 100, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charts::GradedStateWidths(c.words, 100), c.widths)
            << c.words.learning << "/" << c.words.young << "/" << c.words.mature;
}

TEST_F(StatisticsTest, TheToolOpensOneWindowHoweverOftenItIsPressed)
{
    WriteReviewLog();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Face().Window(), nullptr);
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(wxString::Format("press %d", press));
        Tool("tstats");
        EXPECT_EQ(StatisticsWindows(), 1);
        ASSERT_NE(Face().Window(), nullptr);
    }
    // Closed, the next press opens a new one.
    Face().Window()->Close();
    Yield();
    EXPECT_EQ(StatisticsWindows(), 0);
    EXPECT_EQ(Face().Window(), nullptr);
    Tool("tstats");
    EXPECT_EQ(StatisticsWindows(), 1);
}

TEST_F(StatisticsTest, TheWindowShowsTheFiguresOfTheLogWorkedOutByHand)
{
    WriteReviewLog();
    ASSERT_NE(Open(), nullptr);
    Tool("tstats");
    StatisticsWindow* window = Face().Window();
    ASSERT_NE(window, nullptr);
    const review::Statistics& shown = window->Figures();
    EXPECT_EQ(shown.today, LocalDay(now));

    // Due: words 1 (overdue) and 2 today, 3, 4 and 5 tomorrow, 6 in three days.
    review::Forecast forecast{};
    forecast[0] = 2;
    forecast[1] = 3;
    forecast[3] = 1;
    EXPECT_EQ(shown.forecast, forecast);

    // Reviews by day back from today; the one of day -400 is older than the
    // calendar, the one of day +2 lies ahead of today.
    review::ReviewCalendar calendar{};
    const std::pair<int, int> daysBack[] = {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {5, 1}, {10, 1}, {20, 1}, {40, 1}, {100, 1}};
    for (const auto& [back, count] : daysBack)
        calendar[review::calendarDays - 1 - back] = count;
    EXPECT_EQ(shown.calendar, calendar);
    EXPECT_EQ(std::accumulate(shown.calendar.begin(), shown.calendar.end(), 0), 11);

    // Reviews a day or more after the one before: day -2 Good, -5 Easy and
    // today's Again in the last 7 days; -10 Again within 30; -100 Good
    // within 365.
    const struct {
        int days, reviews, recalled;
    } retention[] = {{7, 3, 2}, {30, 4, 2}, {365, 5, 3}};
    for (std::size_t i = 0; i < std::size(retention); ++i) {
        SCOPED_TRACE(wxString::Format("last %d days", retention[i].days));
        EXPECT_EQ(shown.retention[i].days, retention[i].days);
        EXPECT_EQ(shown.retention[i].reviews, retention[i].reviews);
        EXPECT_EQ(shown.retention[i].recalled, retention[i].recalled);
    }

    EXPECT_EQ(shown.words.newWords, 2);
    EXPECT_EQ(shown.words.learning, 1);
    EXPECT_EQ(shown.words.young, 3);
    EXPECT_EQ(shown.words.mature, 2);

    // The bars as painted: the tallest (3, tomorrow) the full height, 2
    // reviews 2/3 of 140 = 93.3, 1 review 46.7, each rounded; all on one
    // base line, left to right.
    ASSERT_TRUE(Painted(*window));
    const charts::DrawnCharts& drawn = window->Drawn();
    std::array<int, review::forecastDays> heights{};
    heights[0] = 93;
    heights[1] = 140;
    heights[3] = 47;
    for (int i = 0; i < review::forecastDays; ++i) {
        SCOPED_TRACE(wxString::Format("day %d", i));
        EXPECT_EQ(drawn.forecastBars[i].height, heights[i]);
        EXPECT_EQ(drawn.forecastBars[i].GetBottom(), drawn.forecastBars[0].GetBottom());
        if (i > 0) {
            EXPECT_GT(drawn.forecastBars[i].x, drawn.forecastBars[i - 1].GetRight());
        }
    }
    EXPECT_EQ(charts::ForecastBarHeights(shown.forecast, charts::forecastBarHeight), heights);
    // The window is large enough for all it draws.
    EXPECT_GE(window->GetClientSize().x, drawn.size.x);
    EXPECT_GE(window->GetClientSize().y, drawn.size.y);
}

TEST_F(StatisticsTest, ASecondPressReadsTheFiguresAgain)
{
    WriteReviewLog();
    ASSERT_NE(Open(), nullptr);
    Tool("tstats");
    ASSERT_NE(Face().Window(), nullptr);
    StatisticsWindow* first = Face().Window();
    EXPECT_EQ(first->Figures().words.newWords, 2);
    // Word 8 is graded elsewhere meanwhile.
    {
        FixtureDatabase db(DbPath());
        db.Sql(wxString::Format("INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) "
                                "VALUES (8, %lld, 3, 0)",
                                At(0, 9)));
        db.Sql(wxString::Format("INSERT INTO memory_state VALUES (8, 3.0, 5.0, %lld, %lld, 1, 0)", DayStart(2),
                                At(0, 9)));
    }
    Tool("tstats");
    EXPECT_EQ(Face().Window(), first) << "raised, not a second one";
    EXPECT_EQ(first->Figures().words.newWords, 1);
    EXPECT_EQ(first->Figures().words.young, 4);
    EXPECT_EQ(first->Figures().forecast[2], 1);
    EXPECT_EQ(first->Figures().calendar[review::calendarDays - 1], 3);
}

TEST_F(StatisticsTest, WordInfoShowsTheReviewsOfTheWordOnDisplayOldestFirst)
{
    WriteReviewLog();
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 1u);
    Command("key_word_info");
    Yield();
    WordInfoWindow* info = Face().WordInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->Heading().Contains(L"一")) << info->Heading();
    const wxListCtrl& list = info->List();
    ASSERT_EQ(list.GetItemCount(), 3);
    const struct {
        long long days;
        const char* grade;
    } rows[] = {{-20, "Good"}, {-10, "Again"}, {-2, "Good"}};
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(wxString::Format("row %ld", row));
        EXPECT_EQ(Cell(list, row, 0), wxDateTime(static_cast<time_t>(At(rows[row].days, 9))).Format("%Y-%m-%d %H:%M"));
        EXPECT_EQ(Cell(list, row, 1), rows[row].grade);
    }
    // A new word's first Good, from FSRS-5's published default weights: the
    // stability is w2 = 3.173 days, so the interval at 90% retention is 3
    // days; the difficulty w4 - e^(w5 * 2) + 1 = 7.1949 - 2.9124 + 1.
    EXPECT_EQ(Cell(list, 0, 2), "3 days");
    EXPECT_EQ(Cell(list, 0, 3), "3.17 days");
    EXPECT_EQ(Cell(list, 0, 4), "5.28");

    // Word 8, never graded, in the same window.
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    Command("key_word_info");
    Yield();
    EXPECT_EQ(Face().WordInfo(), info) << "one word info window";
    EXPECT_EQ(info->List().GetItemCount(), 2);
    EXPECT_EQ(Cell(info->List(), 1, 1), "Easy");
    for (int step = 0; step < 6; ++step)
        Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 8u);
    Command("key_word_info");
    Yield();
    EXPECT_EQ(info->List().GetItemCount(), 0);
    EXPECT_TRUE(info->Heading().Contains("never been graded")) << info->Heading();
}

TEST_F(StatisticsTest, AnOlderFileWithoutTheFeatureTablesOpensWithEmptyFiguresAndStaysUnchanged)
{
    {
        FixtureDatabase db(DbPath());
        for (const char* table :
             {"setting", "review_log", "memory_state", "priority", "deleted_word", "category_original"})
            db.Sql(wxString("DROP TABLE IF EXISTS ") + table);
    }
    ASSERT_NE(Open(), nullptr);
    const auto fileBytes = [this] {
        wxFile file(DbPath());
        wxMemoryBuffer bytes;
        file.Read(bytes.GetWriteBuf(file.Length()), file.Length());
        bytes.UngetWriteBuf(file.Length());
        return std::string(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen());
    };
    const int tablesBefore = QueryInt(DbPath(), "SELECT count(*) FROM sqlite_master");
    const std::string before = fileBytes();

    Tool("tstats");
    StatisticsWindow* window = Face().Window();
    ASSERT_NE(window, nullptr);
    const review::Statistics& shown = window->Figures();
    EXPECT_EQ(shown.forecast, review::Forecast{});
    EXPECT_EQ(shown.calendar, review::ReviewCalendar{});
    for (const review::Retention& retention : shown.retention) {
        EXPECT_EQ(retention.reviews, 0);
        EXPECT_FALSE(retention.Share()) << "no reviews: no share";
    }
    EXPECT_EQ(shown.words.newWords, 8);
    EXPECT_EQ(shown.words.Total(), 8);
    ASSERT_TRUE(Painted(*window));
    for (const wxRect& bar : window->Drawn().forecastBars)
        EXPECT_EQ(bar.height, 0);

    Command("key_word_info");
    Yield();
    ASSERT_NE(Face().WordInfo(), nullptr);
    EXPECT_EQ(Face().WordInfo()->List().GetItemCount(), 0);

    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM sqlite_master"), tablesBefore);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM sqlite_master WHERE name IN ('review_log', 'memory_state')"),
              0);
    EXPECT_TRUE(fileBytes() == before) << "the file changed";
}

TEST_F(StatisticsTest, ADatabaseFaultIsAMessageAndOpensNoWindow)
{
    // A memory_state table of another shape: the read of its stability fails.
    {
        FixtureDatabase db(DbPath());
        db.Sql("DROP TABLE memory_state");
        db.Sql("CREATE TABLE memory_state (main_id INTEGER PRIMARY KEY, due INTEGER)");
    }
    ASSERT_NE(Open(), nullptr);
    ExpectMessage message;
    wxTEST_DIALOG(Tool("tstats"), message);
    EXPECT_EQ(message.shown, 1);
    EXPECT_EQ(Face().Window(), nullptr);
    EXPECT_EQ(StatisticsWindows(), 0);
}

TEST_F(StatisticsTest, RealF9OpensTheWindowOnceAndEscapeClosesIt)
{
    WriteReviewLog();
    ASSERT_NE(Open(), nullptr);
    // As tests/gui/test_keys.cpp: without a window manager the focus is
    // asked of the X server directly.
    wxWindow* card = Control("ID_HTMLWINDOW1");
    frame->Raise();
    card->SetFocus();
    ASSERT_TRUE(RunUntil([card] { return wxWindow::FindFocus() == card; }));
    wxUIActionSimulator keyboard;
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(wxString::Format("press %d", press));
        // The second press from the main window again, as a learner would.
        frame->Raise();
        card->SetFocus();
        RunUntil([card] { return wxWindow::FindFocus() == card; });
        keyboard.Char(WXK_F9);
        EXPECT_TRUE(RunUntil([this] { return StatisticsWindows() == 1; }));
        EXPECT_EQ(StatisticsWindows(), 1);
    }
    StatisticsWindow* window = Face().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Figures().forecast[1], 3);

    window->Raise();
    ASSERT_TRUE(RunUntil([window] { return wxGetTopLevelParent(wxWindow::FindFocus()) == window; }));
    keyboard.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunUntil([this] { return StatisticsWindows() == 0; })) << "Escape closes it";
    EXPECT_TRUE(Alive(frame)) << "and only it";
}
