// SPDX-License-Identifier: GPL-3.0-or-later
// The study window's view of the card: the focus view (F11, Escape) and
// its return at the next start, the card's type grown to its space, "Card
// follows the theme", and the windows' places remembered in the folder's
// windows.ini.
#include "GuiTest.h"
#include "mainwindow/StudyFaces.h"

#include "auxwindows/GanaFrame.h"
#include "deck/CardPage.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {

const FixtureWord school{2, {L"学校"}, {L"がっこう"}, {L"school"}, {L"&n;"}};
const FixtureWord teacher{3, {L"先生"}, {L"せんせい"}, {L"teacher"}, {L"&n;"}};
// まる with ten of the dictionary's glosses: longer than the card.
const FixtureWord maru{5,
                       {L"円", L"丸"},
                       {L"まる"},
                       {L"circle", L"entirety", L"whole", L"full", L"complete", L"money", L"dough", L"moola",
                        L"enclosure inside a castle's walls", L"suffix for ship names"},
                       {L"&n;"}};

// "Due for review", after the 54 parts of speech.
constexpr int reviewDeckIndex = 54;

// What the focus view leaves on screen, by the names in mainApp.xrc.
const std::set<std::string> focusControls{
    "ID_HTMLWINDOW1", "ID_PREVIOUS", "ID_STATICTEXT1", "ID_STATICTEXT4", "ID_STATICTEXT5", "ID_NEXT",
    "ID_SHOWANSWER",  "ID_STATICTEXT7", "ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4"};

class ViewTest : public GuiTest {
protected:
    wxHtmlWindow* Page() const { return dynamic_cast<wxHtmlWindow*>(Control("ID_HTMLWINDOW1")); }
    wxPanel* Panel() const { return dynamic_cast<wxPanel*>(Control("ID_PANEL1")); }

    void Key(int code, int modifiers = wxMOD_NONE)
    {
        frame->Raise();
        Page()->SetFocus();
        Yield();
        keyboard.Char(code, modifiers);
        Yield();
    }

    // The XRC names of the panel's controls shown on screen now.
    std::set<std::string> ShownControls() const
    {
        std::set<std::string> shown;
        for (const wxWindow* child : Panel()->GetChildren()) {
            if (child->IsShownOnScreen())
                shown.insert(wxXmlResource::FindXRCIDById(child->GetId()).utf8_string());
        }
        return shown;
    }

    wxString PageSource() const { return *Page()->GetParser()->GetSource(); }

    wxUIActionSimulator keyboard;
};

// Where a text of the page ends, in the page's own pixels from its top;
// -1 when no word of the page reads text.
int BottomOf(wxHtmlWindow* page, const wxString& text)
{
    const wxHtmlCell* root = page->GetInternalRepresentation();
    for (wxHtmlTerminalCellsInterator cell(root->GetFirstTerminal(), nullptr); cell; ++cell) {
        if (cell->ConvertToText(nullptr) == text)
            return cell->GetAbsPos().y + cell->GetHeight();
    }
    return -1;
}

int HeightOf(wxHtmlWindow* page, const wxString& text)
{
    const wxHtmlCell* root = page->GetInternalRepresentation();
    for (wxHtmlTerminalCellsInterator cell(root->GetFirstTerminal(), nullptr); cell; ++cell) {
        if (cell->ConvertToText(nullptr) == text)
            return cell->GetHeight();
    }
    return -1;
}

} // namespace

TEST_F(ViewTest, FocusViewShowsOnlyTheCardNavigationAndRatingAndLeavesAgain)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    const std::set<std::string> before = ShownControls();
    ASSERT_TRUE(before.count("ID_CHOICE1") && before.count("ID_BUTTON5"));
    wxToolBar* toolBar = frame->GetToolBar();
    ASSERT_NE(toolBar, nullptr);

    struct Step {
        const char* name;
        int key;
        bool focus;
    };
    const Step steps[] = {{"F11 enters", WXK_F11, true}, {"Escape leaves", WXK_ESCAPE, false},
                          {"F11 enters again", WXK_F11, true}, {"F11 leaves", WXK_F11, false},
                          {"Escape outside the view changes nothing", WXK_ESCAPE, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Key(step.key);
        EXPECT_EQ(frame->Faces().focusView.Shown(), step.focus);
        EXPECT_EQ(frame->IsFullScreen(), step.focus);
        EXPECT_EQ(toolBar->IsShown(), !step.focus);
        if (step.focus) {
            std::set<std::string> expected;
            std::set_intersection(before.begin(), before.end(), focusControls.begin(), focusControls.end(),
                                  std::inserter(expected, expected.end()));
            EXPECT_EQ(ShownControls(), expected);
            EXPECT_TRUE(ShownControls().count("ID_HTMLWINDOW1"));
            EXPECT_TRUE(ShownControls().count("ID_BUTTON4"));
            EXPECT_TRUE(ShownControls().count("ID_NEXT"));
        } else {
            // Each control as it was, the hidden ones (the search's
            // "Preparing" note, the review row) still hidden.
            EXPECT_EQ(ShownControls(), before);
        }
    }

    // The study keys act in the view.
    Key(WXK_F11);
    Key(WXK_RIGHT);
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    Key('3');
    EXPECT_EQ(QueryInt(DbPath(), "SELECT frequency_id FROM main WHERE id = 3"), 3);
    Key(WXK_ESCAPE);
    EXPECT_FALSE(frame->Faces().focusView.Shown());

    // The View menu's command, which the menu bar sends.
    wxCommandEvent menu(wxEVT_MENU, XRCID("menu_focus_view"));
    frame->ProcessWindowEvent(menu);
    Yield();
    EXPECT_TRUE(frame->Faces().focusView.Shown());
}

TEST_F(ViewTest, FocusViewComesBackAtTheNextStartAndLeavingItIsKeptToo)
{
    // Quit in the review deck, whose row of controls is shown only once the
    // saved deck has been read, after the first paint.
    WriteDatabase({school, teacher}, reviewDeckIndex);
    ASSERT_NE(Open(), nullptr);
    const std::set<std::string> normal = ShownControls();
    ASSERT_TRUE(normal.count("ID_REVIEWCOUNTS"));
    Key(WXK_F11);
    const std::set<std::string> focused = ShownControls();
    CloseWindow();

    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(frame->Faces().focusView.Shown());
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(ShownControls(), focused);
    Key(WXK_ESCAPE);
    EXPECT_EQ(ShownControls(), normal);
    // Left at a start in the view, the window can still not be made too
    // small for its rows.
    const wxSize minimum = frame->GetMinClientSize();
    EXPECT_GE(minimum.y, Panel()->GetSizer()->GetMinSize().y);
    CloseWindow();

    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(frame->Faces().focusView.Shown());
    EXPECT_EQ(ShownControls(), normal);
}

TEST_F(ViewTest, ALongCardShowsItsWordAndFirstSensesWithoutScrollingAndItsTypeGrowsWithTheWindow)
{
    WriteDatabase({maru});
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 5u);
    wxHtmlWindow* page = Page();
    const int defaultSize = frame->Faces().cardPage.FontSize();
    const int defaultWordHeight = HeightOf(page, L"円");
    // At the window's own size, and taller (as in the focus view on a
    // large screen): the written forms, the reading and the first senses
    // lie within the card's window, nothing scrolled.
    for (const int extra : {0, 300, 500}) {
        SCOPED_TRACE(extra);
        if (extra > 0) {
            frame->SetClientSize(frame->GetClientSize() + wxSize(0, extra));
            Yield();
        }
        int x = 0, top = 0;
        page->GetViewStart(&x, &top);
        EXPECT_EQ(top, 0);
        const int visible = page->GetClientSize().y;
        for (const wchar_t* text : {L"円", L"丸", L"まる", L"circle", L"entirety", L"whole"}) {
            const int bottom = BottomOf(page, text);
            EXPECT_GT(bottom, 0) << text;
            EXPECT_LE(bottom, visible) << text;
        }
        if (extra > 0) {
            EXPECT_GT(frame->Faces().cardPage.FontSize(), defaultSize);
            EXPECT_GT(HeightOf(page, L"円"), defaultWordHeight);
        } else {
            // The learner's zoom as it is: the page's sizes untouched.
            EXPECT_EQ(frame->Faces().cardPage.FontSize(), defaultSize);
        }
        // The rest of the card is there to scroll to.
        EXPECT_GT(BottomOf(page, "names"), 0);
    }
    // The zoom the learner set still acts on top of the window's height.
    const int tall = frame->Faces().cardPage.FontSize();
    Key('+', wxMOD_CONTROL);
    EXPECT_GT(frame->Faces().cardPage.FontSize(), tall);
    EXPECT_EQ(frame->Faces().cardPage.Zoom(), 110);
}

TEST_F(ViewTest, CardFollowsTheThemeOnlyWhenAskedAndTheChoiceIsKept)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    const CardContent schoolCard{{L"学校"}, {L"がっこう"}, {"school"}};
    const wxString described = CardPageText(schoolCard, {});
    // Off: the page as described, byte for byte.
    EXPECT_EQ(PageSource(), described);
    const wxString window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW).GetAsString(wxC2S_HTML_SYNTAX);

    Key('D', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(frame->Faces().cardPage.FollowsTheme());
    EXPECT_TRUE(PageSource().Contains("BGCOLOR=\"" + window + "\"")) << PageSource();
    EXPECT_FALSE(PageSource().Contains("#f3f3f3"));
    EXPECT_TRUE(PageText().Contains(L"学校"));
    EXPECT_EQ(QueryInt(DbPath(), "SELECT value FROM setting WHERE name = 'card.follows_theme'"), 1);
    // The next card too.
    Click("ID_NEXT");
    EXPECT_TRUE(PageSource().Contains("BGCOLOR=\"" + window + "\""));
    CloseWindow();

    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(frame->Faces().cardPage.FollowsTheme());
    EXPECT_TRUE(PageSource().Contains("BGCOLOR=\"" + window + "\""));
    Key('D', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_FALSE(frame->Faces().cardPage.FollowsTheme());
    EXPECT_EQ(PageSource(), described);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT value FROM setting WHERE name = 'card.follows_theme'"), 0);
}

TEST_F(ViewTest, TheWindowsPlaceComesBackAfterARestartFittedToTheScreen)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    // Nothing is written before a window closes.
    EXPECT_FALSE(wxFileExists(Folder() + "/windows.ini"));
    // Wider than the tool bar needs, which the window would widen to.
    const wxRect placed(130, 90, 1300, 760);
    frame->SetSize(placed);
    Yield();
    ASSERT_EQ(frame->GetRect(), placed);
    CloseWindow();
    EXPECT_TRUE(wxFileExists(Folder() + "/windows.ini"));

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->GetRect(), placed);
    // Full screen (the focus view) keeps the place from before.
    Key(WXK_F11);
    CloseWindow();
    ASSERT_NE(Open(), nullptr);
    Key(WXK_ESCAPE);
    EXPECT_EQ(frame->GetRect(), placed);
    CloseWindow();

    // A place on a screen that is gone, larger than this one.
    {
        wxFFile ini(Folder() + "/windows.ini", "w");
        ini.Write("[Persistent_Options/Window/mainApp]\nx=5000\ny=4000\nw=3000\nh=900\nMaximized=0\nIconized=0\n");
    }
    ASSERT_NE(Open(), nullptr);
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect now = frame->GetRect();
    EXPECT_TRUE(area.Contains(now)) << now.x << "," << now.y << " " << now.width << "x" << now.height;
    EXPECT_EQ(now.width, area.width);
    EXPECT_EQ(now.height, 900);
    EXPECT_EQ(now.GetBottom(), area.GetBottom());
}

TEST_F(ViewTest, TheKanaChartOpensWhereItWasLeftUnlessThatCoversTheMainWindow)
{
    WriteDatabase({school});
    ASSERT_NE(Open(), nullptr);
    auto chart = [] {
        GanaFrame* found = nullptr;
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* gana = dynamic_cast<GanaFrame*>(window); gana && !wxTheApp->IsScheduledForDestruction(window))
                found = gana;
        }
        return found;
    };
    auto reopen = [&] {
        chart()->Destroy();
        Yield();
        ASSERT_EQ(chart(), nullptr);
        Tool("tkanatable");
        ASSERT_NE(chart(), nullptr);
    };
    const wxRect area = wxDisplay(0u).GetClientArea();
    frame->Move(area.GetPosition());
    Yield();
    const wxRect main = frame->GetRect();
    ASSERT_GT(area.GetRight() - main.GetRight(), 320) << "the screen leaves no room right of the main window";
    Tool("tkanatable");
    ASSERT_NE(chart(), nullptr);

    // Right of the main window, lower and smaller than the chart opens
    // on its own.
    const wxRect left(main.GetRight() + 1, main.y + 50, 300, 400);
    chart()->SetSize(left);
    Yield();
    reopen();
    EXPECT_EQ(chart()->GetRect(), left);

    // Left over the main window: beside it again, in the size it was left.
    chart()->SetSize(wxRect(main.x + 20, main.y + 20, 300, 400));
    Yield();
    reopen();
    const wxRect beside = chart()->GetRect();
    EXPECT_FALSE(beside.Intersects(frame->GetRect()));
    EXPECT_EQ(beside.GetSize(), wxSize(300, 400));
    EXPECT_EQ(beside.x, main.GetRight() + 1);
    chart()->Destroy();
    Yield();
}
