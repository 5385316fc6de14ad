// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a desktop: readable in a light and a dark theme, the
// card's zoom kept across starts, its scroll bar and Page keys, Home and
// End, F1, the keys that close the auxiliary windows, the minimum size that
// keeps every control in view, and where the kana chart opens.
#include "GuiTest.h"
#include "mainwindow/StudyFaces.h"

#include "app/LayoutFiles.h"

#include "auxwindows/GanaFrame.h"
#include "auxwindows/NihongoFrame.h"
#include "auxwindows/helpFrame.h"
#include "desktop/Contrast.h"
#include "tests/support/ReadOnlyFile.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Simulated keys, clicks and tool commands drive the windows, and the tests judge them by screen
// pixels, laid-out cells, deck position and the database file. The free functions at the top take
// those measurements; DesktopTest adds key presses to GuiTest, and QuickStartTest stops between
// building the window and showing it. A test that opens the main window writes its database first,
// because the window reads it as it starts. The theme checks run in child processes of this same
// program, told apart by an environment variable.
const FixtureWord school{2, {L"学校"}, {L"がっこう"}, {L"school"}, {L"&n;"}, 2};
const FixtureWord teacher{3, {L"先生"}, {L"せんせい"}, {L"teacher"}, {L"&n;"}};
const FixtureWord today{4, {L"今日"}, {L"きょう"}, {L"today"}, {L"&n;"}};
// まる of the full dictionary: more glosses than the card shows at the
// window's own size.
const FixtureWord maru{5,
                       {L"円", L"丸"},
                       {L"まる"},
                       {L"circle", L"entirety", L"whole", L"full", L"complete", L"money", L"dough", L"moola",
                        L"enclosure inside a castle's walls", L"suffix for ship names", L"suffix for names of people",
                        L"suffix for names of swords, armour, musical instruments, etc.",
                        L"suffix for names of dogs, horses, etc.", L"perfect"},
                       {L"&n;"}};

// Destroy() on a top-level window only schedules it, and it stays in wxTopLevelWindows until
// events are handled; such windows are left out so that a closed one counts as gone at once.
template <typename Kind>
int Living()
{
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows) {
        if (dynamic_cast<Kind*>(window) != nullptr && !wxTheApp->IsScheduledForDestruction(window))
            ++count;
    }
    return count;
}

// New windows are appended to wxTopLevelWindows, so the last match is the one opened last. The
// result is nullptr when there is none.
template <typename Kind>
Kind* Newest()
{
    Kind* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* kind = dynamic_cast<Kind*>(window); kind && !wxTheApp->IsScheduledForDestruction(window))
            found = kind;
    }
    return found;
}

// What a control shows on screen now.
wxImage ShotOf(wxWindow* control)
{
    // Screen coordinates, because the pixels are copied from the screen itself: whatever covers
    // the control would be in the picture too, so the control has to be in view.
    const wxRect rect = control->GetScreenRect();
    wxBitmap shot(rect.width, rect.height);
    {
        wxScreenDC screen;
        // The inner block ends both device contexts before the conversion below, so the bitmap is
        // no longer selected into one when it is read.
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return shot.ConvertToImage();
}

// The most common colour of an image, taken as its background.
Rgb MostCommonColour(const wxImage& image)
{
    // Each colour is packed into one number as red, green, blue: {0xf3, 0xf3, 0xf3} becomes
    // 0xf3f3f3, which the return statement takes apart again.
    std::map<unsigned long, int> counts;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            ++counts[(image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y)];
    }
    unsigned long background = 0;
    int most = 0;
    // The map runs in ascending order and only a higher count replaces the leader, so of two
    // equally common colours the smaller packed value wins. An empty image gives black.
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    return {int(background >> 16), int((background >> 8) & 0xff), int(background & 0xff)};
}

// The colours a control shows on screen: its most common colour is taken
// as the background, and the pixel that stands out most from it as the
// label.
double LabelContrastOnScreen(wxWindow* control)
{
    const wxImage image = ShotOf(control);
    const Rgb face = MostCommonColour(image);
    // A contrast ratio of 1 means two equal colours, so a control drawn in a single colour, its
    // label invisible, scores 1 and fails any sensible limit.
    double best = 1;
    // The outline of a button stands out too; the label sits inside it.
    const int edge = 4;
    // A control of 8 pixels or fewer in either direction has no pixel inside the edge and keeps
    // the ratio of 1.
    for (int y = edge; y < image.GetHeight() - edge; ++y) {
        for (int x = edge; x < image.GetWidth() - edge; ++x)
            best = std::max(best, ContrastRatio(face, {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}));
    }
    return best;
}

// The colours a page names: its body's background and every font colour.
Rgb HtmlRgb(const wxString& hex)
{
    const wxColour colour(hex);
    return {colour.Red(), colour.Green(), colour.Blue()};
}

// Returns what stands between the quotes after each attribute=", in page order. The search heeds
// case, which keeps BGCOLOR="..." out of the results for color.
std::vector<wxString> AttributeValues(const wxString& page, const wxString& attribute)
{
    std::vector<wxString> values;
    const wxString opening = attribute + "=\"";
    for (size_t at = page.find(opening); at != wxString::npos; at = page.find(opening, at + 1)) {
        const size_t start = at + opening.length();
        values.push_back(page.Mid(start, page.find('"', start) - start));
    }
    return values;
}

// The laid-out height of the first word of the card page that reads text.
int CellHeight(wxHtmlWindow* page, const wxString& text)
{
    // Walks the page's terminal cells in order and takes the first whose whole text matches.
    // wxHTML makes a cell for each word, so a phrase with a blank in it would not be found.
    const wxHtmlCell* root = page->GetInternalRepresentation();
    for (wxHtmlTerminalCellsInterator cell(root->GetFirstTerminal(), nullptr); cell; ++cell) {
        if (cell->ConvertToText(nullptr) == text)
            return cell->GetHeight();
    }
    // The failure is not fatal, as a function that returns a value cannot use ASSERT_*; callers go
    // on with a height of 0.
    ADD_FAILURE() << "no cell reads " << text;
    return 0;
}

class DesktopTest : public GuiTest {
protected:
    wxHtmlWindow* Page() const { return dynamic_cast<wxHtmlWindow*>(Control("ID_HTMLWINDOW1")); }

    // Sends the key through the windowing system to the main window, which is raised and focused
    // first because an auxiliary window may have the focus. The first Yield lets the focus settle,
    // the second lets the key be handled before the caller looks at the result.
    void Key(int code, int modifiers = wxMOD_NONE)
    {
        frame->Raise();
        frame->SetFocus();
        Yield();
        keyboard.Char(code, modifiers);
        Yield();
    }

    // The sum over all words, read from the file: a step shows up here only once its view has been
    // written.
    int Views() { return QueryInt(DbPath(), "SELECT sum(nbview) FROM main"); }

    wxUIActionSimulator keyboard;
};

std::string SelfPath()
{
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. On
    // failure the path is empty and the command made from it fails, and with it the theme test.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

// Runs only as the sub-process of the test below, in the theme it was given.
TEST_F(DesktopTest, ThemeProbeEveryLabelOfTheMainWindowStandsOutFromItsBackground)
{
    const char* theme = std::getenv("VOKABO_THEME_PROBE");
    if (theme == nullptr)
        GTEST_SKIP() << "runs under ThemesEveryLabelOfTheMainWindowIsReadableInALightAndADarkTheme";
    // Checks that GTK really took the requested theme; without this a probe for the dark theme
    // could pass while drawn in the light one.
    EXPECT_EQ(wxSystemSettings::GetAppearance().IsDark(), std::string(theme).find(":dark") != std::string::npos);
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    // The first pass sees school, which is stored with rating 2; Next then leads to teacher, which
    // has no rating, so no button is highlighted.
    for (int rating : {2, 0}) {
        SCOPED_TRACE(rating == 2 ? "button 2 highlighted" : "no button highlighted");
        if (rating == 0)
            Click("ID_NEXT");
        for (const char* name : {"ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4", "ID_BUTTON5", "ID_NEXT",
                                 "ID_STATICTEXT1", "ID_STATICTEXT4", "ID_STATICTEXT5", "ID_STATICTEXT6",
                                 "ID_STATICTEXT2"}) {
            wxWindow* control = Control(name);
            // Compared as text, ID_BUTTON1 to ID_BUTTON4 sort before ID_BUTTON5, while ID_BUTTON5
            // itself and ID_NEXT do not. Only the first four have their set colours checked.
            if (auto* button = dynamic_cast<wxButton*>(control); button && std::string(name) < "ID_BUTTON5") {
                const wxColour label = button->GetForegroundColour(), face = button->GetBackgroundColour();
                EXPECT_GE(ContrastRatio({label.Red(), label.Green(), label.Blue()},
                                        {face.Red(), face.Green(), face.Blue()}),
                          readableContrast)
                    << name << " as set";
            }
            // The drawn pixels are measured as well, since a theme can paint a control in other
            // colours than the ones set on it.
            EXPECT_GE(LabelContrastOnScreen(control), readableContrast) << name << " on screen";
        }
    }
}

// Runs only as the sub-process of the test below, in the theme it was given.
TEST_F(DesktopTest, ThemeProbeTheCardFollowingTheThemeTakesItsColoursAndStaysReadable)
{
    const char* theme = std::getenv("VOKABO_THEME_PROBE");
    if (theme == nullptr)
        GTEST_SKIP() << "runs under ThemesEveryLabelOfTheMainWindowIsReadableInALightAndADarkTheme";
    const bool dark = std::string(theme).find(":dark") != std::string::npos;
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_CHECKBOX3", true);
    // Off (the default): the described light card, in either theme.
    const Rgb described = MostCommonColour(ShotOf(Page()));
    EXPECT_EQ(described.red, 0xf3);
    EXPECT_EQ(described.blue, 0xf3);
    EXPECT_EQ(Page()->GetBackgroundColour(), wxColour(0xf3, 0xf3, 0xf3));

    // The menu command is sent straight to the frame, so no menu has to be opened on screen.
    wxCommandEvent follow(wxEVT_MENU, XRCID("menu_card_follows_theme"));
    frame->ProcessWindowEvent(follow);
    Yield();
    ASSERT_TRUE(frame->Faces().cardPage.FollowsTheme());
    for (const int step : {0, 1}) {
        SCOPED_TRACE(step == 0 ? "the card on display" : "the next card");
        if (step == 1)
            Click("ID_NEXT");
        // The background the page's body gave the HTML window as laid out.
        const wxColour laidOut = Page()->GetBackgroundColour();
        const Rgb background{laidOut.Red(), laidOut.Green(), laidOut.Blue()};
        // Relative luminance runs from 0 for black to 1 for white. Comparing the test against dark
        // checks both directions: below 0.2 in the dark theme, and not below it in the light one.
        EXPECT_EQ(RelativeLuminance(background) < 0.2, dark)
            << background.red << "," << background.green << "," << background.blue;
        // Every colour the page names, the romaji's softer one too,
        // against the page's background as set.
        const wxString source = *Page()->GetParser()->GetSource();
        const std::vector<wxString> bodies = AttributeValues(source, "BGCOLOR");
        ASSERT_EQ(bodies.size(), 1u) << source;
        // At least three colours must be found, or the loop below could pass by checking nothing.
        const std::vector<wxString> colours = AttributeValues(source, "color");
        EXPECT_GE(colours.size(), 3u) << source;
        EXPECT_EQ(HtmlRgb(bodies[0]).red, background.red);
        for (const wxString& colour : colours)
            EXPECT_GE(ContrastRatio(HtmlRgb(colour), background), readableContrast) << colour << " as set";
    }
}

TEST_F(DesktopTest, ThemesEveryLabelOfTheMainWindowIsReadableInALightAndADarkTheme)
{
    // The filter given to the child process does not match this test; the guard keeps it from
    // starting further processes if it is run with the variable set all the same.
    if (std::getenv("VOKABO_THEME_PROBE") != nullptr)
        GTEST_SKIP() << "the probe itself";
    // GTK reads the theme once, when it starts: each theme needs a process
    // of its own.
    for (const char* theme : {"Adwaita", "Adwaita:dark"}) {
        SCOPED_TRACE(theme);
        // For the second theme this reads GTK_THEME=Adwaita:dark VOKABO_THEME_PROBE=Adwaita:dark
        // '<path>' --gtest_filter=..., and the shell sets both variables for the child only. The
        // quotes keep a path with blanks in one piece.
        const std::string command = std::string("GTK_THEME=") + theme + " VOKABO_THEME_PROBE=" + theme + " '" +
                                    SelfPath() + "' --gtest_filter='DesktopTest.ThemeProbe*'";
        // The child's exit status is 0 only when it started, loaded the layouts and had no failing
        // probe. Its own output says which label failed.
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

TEST_F(DesktopTest, ZoomKeysScaleTheWholeCardAndTheSizeSurvivesARestart)
{
    WriteDatabase({school, teacher});
    // A file from before the feature tables: reading the zoom must leave it so.
    FixtureDatabase(DbPath()).Sql("DROP TABLE setting");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM sqlite_master WHERE name = 'setting'"), 0);
    const int normalForm = CellHeight(Page(), L"学校"), normalGloss = CellHeight(Page(), "school");
    ASSERT_GT(normalForm, normalGloss);

    Key('+', wxMOD_CONTROL);
    EXPECT_GT(frame->Faces().cardPage.Zoom(), 100);
    // Heights are whole pixels, so the proportions compared below can only hold roughly: 40/20 and
    // 44/23 give 2 and 1.91, well within the 0.25 allowed.
    const int largerForm = CellHeight(Page(), L"学校"), largerGloss = CellHeight(Page(), "school");
    EXPECT_GT(largerForm, normalForm);
    EXPECT_GT(largerGloss, normalGloss);
    // The page's sizes keep their proportions.
    EXPECT_NEAR(double(largerForm) / largerGloss, double(normalForm) / normalGloss, 0.25);
    // Ctrl+= has to enlarge as Ctrl++ does; on many keyboards the two signs share a key and plus
    // needs Shift.
    Key('=', wxMOD_CONTROL);
    EXPECT_GT(CellHeight(Page(), L"学校"), largerForm);

    Key('0', wxMOD_CONTROL);
    EXPECT_EQ(frame->Faces().cardPage.Zoom(), 100);
    EXPECT_EQ(CellHeight(Page(), L"学校"), normalForm);
    EXPECT_EQ(CellHeight(Page(), "school"), normalGloss);
    Key('-', wxMOD_CONTROL);
    EXPECT_LT(CellHeight(Page(), L"学校"), normalForm);
    EXPECT_LT(CellHeight(Page(), "school"), normalGloss);

    // The size lasts into the next start, with the next card too.
    Key('+', wxMOD_CONTROL);
    Key('+', wxMOD_CONTROL);
    Key('+', wxMOD_CONTROL);
    // The zoom stood one step below normal before these three steps up, so it now ends above 100
    // and cannot be mistaken for the default after the restart.
    const int kept = frame->Faces().cardPage.Zoom();
    EXPECT_GT(kept, 100);
    const int keptForm = CellHeight(Page(), L"学校");
    EXPECT_EQ(QueryInt(DbPath(), "SELECT value FROM setting WHERE name = 'card.zoom'"), kept);
    // Closing and opening again builds a new window on the same file, so the zoom can come back
    // only from what was stored.
    CloseWindow();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->Faces().cardPage.Zoom(), kept);
    EXPECT_EQ(CellHeight(Page(), L"学校"), keptForm);
    // Going away and back lays the card out anew, which shows that the size belongs to the page
    // and not just to the first card drawn.
    Click("ID_NEXT");
    Click("ID_PREVIOUS");
    EXPECT_EQ(CellHeight(Page(), L"学校"), keptForm);
}

TEST_F(DesktopTest, ZoomOnAReadOnlyFileLastsForTheSessionWithoutAMessage)
{
    WriteDatabase({school});
    const ReadOnlyFile readOnly(DbPath().utf8_string());
    if (!readOnly.Holds())
        GTEST_SKIP() << "the file cannot be made read-only here";
    // Opening a read-only file brings one message, which is answered here. The zoom key below is
    // pressed outside the macro, as it must bring none.
    wxTEST_DIALOG(ASSERT_NE(Open(), nullptr), wxExpectModal<wxMessageDialog>(wxID_OK));
    const int normalForm = CellHeight(Page(), L"学校");
    Key('+', wxMOD_CONTROL);
    EXPECT_GT(CellHeight(Page(), L"学校"), normalForm);
}

TEST_F(DesktopTest, LongCardShowsAScrollBarAndPageKeysScrollIt)
{
    WriteDatabase({maru, school}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    // The deck runs by word id, so school (2) is at position 0 and maru (5), the long card, at
    // position 1, where the window opens.
    ASSERT_EQ(frame->CurrentWordId(), 5u);
    wxHtmlWindow* page = Page();
    auto* scrolled = GTK_SCROLLED_WINDOW(page->GetHandle());
    ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scrolled));
    // An overlay bar lies on top of the content and fades away when idle; switched off, the bar
    // stays in sight. The mapped check below confirms that it is really shown.
    EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(scrolled));
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(scrolled);
    EXPECT_TRUE(gtk_widget_get_mapped(bar));
    // A classic bar takes room of its own beside the page.
    EXPECT_LT(page->GetClientSize().x, page->GetSize().x - 6);
    // GetViewStart counts in scroll units, not pixels, so the tests compare positions with each
    // other and with 0, the top of the page.
    int x = 0, top = 0;
    page->GetViewStart(&x, &top);
    EXPECT_EQ(top, 0);

    Key(WXK_PAGEDOWN);
    int down = 0;
    page->GetViewStart(&x, &down);
    EXPECT_GT(down, 0);
    Key(WXK_PAGEDOWN);
    int further = 0;
    page->GetViewStart(&x, &further);
    // The second press must move on from the first, which needs a card longer than two views. Two
    // presses of Page Up then undo both.
    EXPECT_GT(further, down);
    Key(WXK_PAGEUP);
    Key(WXK_PAGEUP);
    page->GetViewStart(&x, &top);
    EXPECT_EQ(top, 0);
    // Neither key is a step: the same card, no view counted.
    EXPECT_EQ(frame->DeckPosition(), 1);
    // A step would have counted a view, so a sum of 0 shows that the keys scrolled the page
    // without touching the deck.
    EXPECT_EQ(Views(), 0);

    // A short card has nothing more to show.
    Click("ID_NEXT");
    Key(WXK_PAGEDOWN);
    page->GetViewStart(&x, &top);
    EXPECT_EQ(top, 0);
}

TEST_F(DesktopTest, HomeAndEndGoToTheFirstAndLastCardCountingAView)
{
    WriteDatabase({school, teacher, today, maru}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->DeckPosition(), 1);
    Key(WXK_END);
    // Positions count from 0 and the label from 1, so the last of four cards is position 3 and
    // reads "4".
    EXPECT_EQ(frame->DeckPosition(), 3);
    EXPECT_EQ(frame->CurrentWordId(), 5u);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "4");
    EXPECT_EQ(Label("ID_STATICTEXT6"), "Viewed: 1");
    Key(WXK_HOME);
    EXPECT_EQ(frame->DeckPosition(), 0);
    EXPECT_EQ(frame->CurrentWordId(), 2u);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "1");
    // One view went to maru on End and one to school on Home.
    EXPECT_EQ(Views(), 2);
    // The first card again is a step too.
    Key(WXK_HOME);
    EXPECT_EQ(Views(), 3);
    // The label shows this card's own count, 2 for school, while the sum of 3 also holds the one
    // view of maru.
    EXPECT_EQ(Label("ID_STATICTEXT6"), "Viewed: 2");
}

TEST_F(DesktopTest, EveryNewKeyActsWhereverTheFocusIs)
{
    WriteDatabase({maru, school, teacher, today}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    // Controls of four kinds, some with a use of their own for such keys: a list moves its
    // selection on Home and End, and a page scrolls.
    for (const char* focus : {"ID_HTMLWINDOW1", "ID_CHOICE1", "ID_CHECKBOX3", "ID_NEXT"}) {
        SCOPED_TRACE(focus);
        // Key() would not do here, as it moves the focus to the frame before it presses the key.
        auto press = [&](int code, int modifiers = wxMOD_NONE) {
            Control(focus)->SetFocus();
            Yield();
            keyboard.Char(code, modifiers);
            Yield();
        };
        press(WXK_HOME);
        EXPECT_EQ(frame->DeckPosition(), 0);
        press(WXK_END);
        EXPECT_EQ(frame->DeckPosition(), 3);
        press('+', wxMOD_CONTROL);
        EXPECT_EQ(frame->Faces().cardPage.Zoom(), 110);
        // Back to 100, so that each round starts from the same zoom and can expect 110 again.
        press('0', wxMOD_CONTROL);
        EXPECT_EQ(frame->Faces().cardPage.Zoom(), 100);
        press(WXK_F1);
        EXPECT_EQ(Living<helpFrame>(), 1);
        // Each round expects exactly one help window, so this one has to go before the next.
        if (helpFrame* help = Newest<helpFrame>())
            help->Destroy();
        Yield();
    }
}

// Quit at the third card, teacher, as WriteSavedPlace leaves the file.
class QuickStartTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        WriteDatabase({school, teacher, today, maru}, 0, 1);
        // One statement changes three rows and leaves the others as they are. Row 4 holds the
        // saved word's id, 3 for teacher, and row 5 its position in the deck, 1.
        FixtureDatabase(DbPath()).Sql("UPDATE quitstate SET quitstate = CASE id WHEN 3 THEN -1 WHEN 4 THEN 3 "
                                      "WHEN 5 THEN 1 ELSE quitstate END");
    }

    // Built as start-up builds it, not yet shown.
    mainApp* Build()
    {
        // The frame is stored before the check, so the fixture knows the window even when start-up
        // failed and nullptr is returned. Show() and Yield() are left to the test, which can so
        // look at the state before the first paint.
        frame = new mainApp(nullptr);
        return frame->StartedUp() ? frame : nullptr;
    }
};

TEST_F(QuickStartTest, TheSavedWordsCardIsDrawnBeforeTheDeckIsReadAndTheRestoreEndsAsBefore)
{
    ASSERT_NE(Build(), nullptr);
    EXPECT_TRUE(PageText().Contains(L"先生"));
    EXPECT_FALSE(frame->StartUpFinished());
    // The card alone is there at this point. Next stays disabled because without a deck there is
    // nothing to step through.
    EXPECT_FALSE(frame->Session().HasDeck());
    EXPECT_FALSE(Control("ID_NEXT")->IsEnabled());

    frame->Show();
    // Showing the window brings the first paint, after which the rest of the restore runs from the
    // event loop. The loop gives it up to 200 rounds of 10 ms, about two seconds, and ends as soon
    // as it is done.
    for (int round = 0; round < 200 && !frame->StartUpFinished(); ++round) {
        wxMilliSleep(10);
        Yield();
    }
    ASSERT_TRUE(frame->StartUpFinished());
    EXPECT_TRUE(frame->Session().HasDeck());
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_EQ(frame->DeckPosition(), 1);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "2");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "4");
    EXPECT_TRUE(PageText().Contains(L"先生"));
    EXPECT_TRUE(Control("ID_NEXT")->IsEnabled());
    // Restoring a card is not a step, so it counts no view.
    EXPECT_EQ(Views(), 0);
}

TEST_F(QuickStartTest, AnyCommandBeforeTheFirstPaintFinishesTheRestoreFirst)
{
    ASSERT_NE(Build(), nullptr);
    ASSERT_FALSE(frame->StartUpFinished());
    // The window was never shown, so no paint can have finished the restore: the command has to do
    // it before it steps from position 1 to 2.
    Click("ID_NEXT");
    EXPECT_TRUE(frame->StartUpFinished());
    // Next went on from the restored card.
    EXPECT_EQ(frame->DeckPosition(), 2);
    EXPECT_EQ(frame->CurrentWordId(), 4u);
    EXPECT_EQ(Views(), 1);
}

TEST_F(QuickStartTest, AWordGoneFromTheFileIsRestoredAtOnceAtTheSavedPosition)
{
    // No word has id 99, so there is no card to draw ahead of the deck, and the deck is read while
    // the window is being built.
    FixtureDatabase(DbPath()).Sql("UPDATE quitstate SET quitstate = 99 WHERE id = 4");
    ASSERT_NE(Build(), nullptr);
    EXPECT_TRUE(frame->Session().HasDeck());
    // The saved position holds.
    EXPECT_EQ(frame->DeckPosition(), 1);
    // Position 1 among the ids 2, 3, 4, 5 is word 3.
    EXPECT_EQ(frame->CurrentWordId(), 3u);
}

TEST_F(DesktopTest, HomeAndEndBeforeAnyDeckDoNothing)
{
    WriteDatabase({school});
    // Without this row the window opens with no deck, the state this test needs.
    FixtureDatabase(DbPath()).Sql("DELETE FROM quitstate WHERE id = 1");
    ASSERT_NE(Open(), nullptr);
    Key(WXK_END);
    Key(WXK_HOME);
    EXPECT_EQ(Views(), 0);
    // A word id of 0 means that no card is on display.
    EXPECT_FALSE(frame->CurrentWordId() != 0);
}

TEST_F(DesktopTest, F1OpensTheHelpAndEscapeOrCtrlWClosesEveryAuxiliaryWindow)
{
    WriteDatabase({school});
    ASSERT_NE(Open(), nullptr);
    Key(WXK_F1);
    ASSERT_EQ(Living<helpFrame>(), 1);

    // The two functions are the templates above for the window's type, so one loop can serve three
    // kinds of window.
    struct Case {
        const char* tool;
        int key;
        int modifiers;
        std::function<int()> living;
        std::function<wxFrame*()> newest;
    };
    const Case cases[] = {
        {"thelp", WXK_ESCAPE, wxMOD_NONE, Living<helpFrame>, Newest<helpFrame>},
        {"thelp", 'w', wxMOD_CONTROL, Living<helpFrame>, Newest<helpFrame>},
        {"tkanatable", WXK_ESCAPE, wxMOD_NONE, Living<GanaFrame>, Newest<GanaFrame>},
        {"tkanatable", 'w', wxMOD_CONTROL, Living<GanaFrame>, Newest<GanaFrame>},
        {"id_nihongo", WXK_ESCAPE, wxMOD_NONE, Living<NihongoFrame>, Newest<NihongoFrame>},
        {"id_nihongo", 'w', wxMOD_CONTROL, Living<NihongoFrame>, Newest<NihongoFrame>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.key == WXK_ESCAPE ? " Escape" : " Ctrl+W"));
        Tool(c.tool);
        // Counted after the tool has opened its window. For the help this includes the one F1
        // opened, which is why the count is compared with before - 1 and not with 0.
        const int before = c.living();
        wxFrame* window = c.newest();
        ASSERT_NE(window, nullptr);
        window->Raise();
        window->SetFocus();
        Yield();
        keyboard.Char(c.key, c.modifiers);
        Yield();
        EXPECT_EQ(c.living(), before - 1);
        // The keys of the auxiliary window close it and nothing else.
        EXPECT_EQ(Views(), 0);
        EXPECT_TRUE(frame->IsShown());
    }
    // The help window from F1 stayed open throughout: the keys closed the focused window and not
    // its sibling.
    EXPECT_EQ(Living<helpFrame>(), 1);
}

TEST_F(DesktopTest, AtItsMinimumSizeTheMainWindowShowsEveryControlWhole)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    // The widest the growing labels get on the full dictionary.
    dynamic_cast<wxStaticText*>(Control("ID_STATICTEXT1"))->SetLabel("228767");
    dynamic_cast<wxStaticText*>(Control("ID_STATICTEXT5"))->SetLabel("228767");
    dynamic_cast<wxStaticText*>(Control("ID_STATICTEXT6"))->SetLabel("Viewed: 9999");
    const wxSize minimum = frame->GetMinSize();
    ASSERT_NE(minimum, wxDefaultSize);
    EXPECT_LE(minimum.x, 1366);
    EXPECT_LE(minimum.y, 700);
    // Asks for far less than the minimum, which the window has to refuse. The size event sent
    // below lays the controls out again with the longer labels.
    frame->SetSize(wxSize(200, 200));
    Yield();
    frame->SendSizeEvent();
    Yield();
    EXPECT_GE(frame->GetSize().x, minimum.x);
    EXPECT_GE(frame->GetSize().y, minimum.y);

    const wxRect client(wxPoint(0, 0), frame->GetClientSize());
    std::vector<std::pair<wxString, wxRect>> placed;
    // Goes down into panels and records the controls inside them, not the panels, which would
    // overlap their own children. Hidden controls and top-level windows take no room here and are
    // skipped.
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (!child->IsShown() || dynamic_cast<wxTopLevelWindow*>(child) != nullptr)
                continue;
            if (dynamic_cast<wxPanel*>(child) != nullptr) {
                collect(child);
                continue;
            }
            // A child's own position is relative to its panel, so it is converted by way of the
            // screen to the frame's client area, where controls of different panels can be
            // compared.
            const wxRect rect(frame->ScreenToClient(child->GetScreenPosition()), child->GetSize());
            placed.emplace_back(wxXmlResource::FindXRCIDById(child->GetId()), rect);
            // The label's text, not only its box, must fit.
            if (auto* label = dynamic_cast<wxStaticText*>(child)) {
                EXPECT_GE(rect.width, label->GetTextExtent(label->GetLabel()).x) << placed.back().first;
            }
        }
    };
    collect(Control("ID_PANEL1"));
    // Guards against a walk that found little or nothing and would let the checks below pass.
    ASSERT_GE(placed.size(), 17u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& [name, rect] = placed[i];
        EXPECT_TRUE(client.Contains(rect)) << name << " at " << rect.x << "," << rect.y << " " << rect.width << "x"
                                           << rect.height << " outside " << client.width << "x" << client.height;
        // Comparing only with earlier entries takes each pair once: 17 controls make 136 pairs.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(rect.Intersects(placed[j].second)) << name << " overlaps " << placed[j].first;
    }
    auto* toolBar = dynamic_cast<wxToolBar*>(Control("ID_TOOLBAR1"));
    // A tool bar narrower than its best size would have no room for its last tools.
    EXPECT_LE(toolBar->GetBestSize().x, toolBar->GetSize().x);
    EXPECT_GE(Page()->GetClientSize().y, 100);
}

TEST_F(DesktopTest, KanaChartFitsTheScreenItOpensOnBesideTheMainWindowWhenThereIsRoom)
{
    WriteDatabase({school});
    ASSERT_NE(Open(), nullptr);
    // The client area of the display leaves out the desktop's own panels and bars, so the chart
    // must not reach under them either.
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(frame)).GetClientArea();

    Tool("tkanatable");
    GanaFrame* chart = Newest<GanaFrame>();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(area.Contains(chart->GetRect())) << chart->GetRect().width << "x" << chart->GetRect().height;
    chart->Destroy();
    Yield();

    // A narrow main window at the left edge leaves room on its right.
    frame->SetMinSize(wxDefaultSize);
    // The width of 280 can be below the window's minimum, so the minimum had to be lifted first.
    frame->SetSize(area.x, area.y, 280, 600);
    Yield();
    Tool("tkanatable");
    chart = Newest<GanaFrame>();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(area.Contains(chart->GetRect()));
    EXPECT_GE(chart->GetPosition().x, frame->GetRect().GetRight());
    chart->Destroy();
    Yield();
}

TEST_F(DesktopTest, LayoutFilesLoadedAsStartUpLoadsThemShowTheSameHelpPage)
{
    for (const char* name : {"mainApp.xrc", "helpFrame.xrc", "GanaFrame.xrc", "NihongoFrame.xrc", "studyText.xrc"})
        wxCopyFile(wxString(VOKABO_SOURCE_DIR) + "/resources/" + name, Folder() + "/" + name);
    WriteDatabase({school});
    ASSERT_NE(Open(), nullptr);
    // Opens the help, takes its text and destroys the window again, so that each call reads a page
    // built from the resource in force at that moment.
    auto helpText = [this] {
        Tool("thelp");
        helpFrame* help = Newest<helpFrame>();
        // EXPECT and an early return, because ASSERT_* cannot be used in a lambda that returns a
        // value.
        EXPECT_NE(help, nullptr);
        if (help == nullptr)
            return wxString();
        wxString text = dynamic_cast<wxHtmlWindow*>(help->FindWindow(XRCID("ID_HTMLWINDOW1")))->ToText();
        help->Destroy();
        Yield();
        // Line breaks and blanks alike are white space to HTML.
        wxString collapsed;
        // A run of blanks becomes one space and leading blanks are dropped, so "a \n\tb" becomes
        // "a b". Texts that differ only in line breaks then compare equal.
        for (wxUniChar c : text) {
            const bool blank = c == ' ' || c == '\n' || c == '\t';
            if (!blank || (!collapsed.empty() && collapsed.Last() != ' '))
                collapsed += blank ? wxUniChar(' ') : c;
        }
        return collapsed;
    };
    // Each way in a resource of its own: the tests' global one is loaded by
    // start-up's loader too (tests/gui/main.cpp).
    auto helpTextLoadedBy = [&helpText](const std::function<bool()>& load) {
        // Set() returns the resource it replaces. The global one is kept aside here and put back
        // below, which hands over the temporary one for deletion; without that, later tests would
        // lose their layouts.
        wxXmlResource* real = wxXmlResource::Set(new wxXmlResource);
        wxXmlResource::Get()->InitAllHandlers();
        EXPECT_TRUE(load());
        const wxString text = helpText();
        delete wxXmlResource::Set(real);
        return text;
    };
    const wxString asWxLoadsIt = helpTextLoadedBy([this] {
        // Load() stands before && loaded in the loop, so each file is tried even after one has
        // failed.
        bool loaded = true;
        for (const char* name : {"mainApp.xrc", "helpFrame.xrc", "GanaFrame.xrc", "NihongoFrame.xrc", "studyText.xrc"})
            loaded = wxXmlResource::Get()->Load(Folder() + "/" + name) && loaded;
        return loaded;
    });
    // Two empty pages would be equal as well; the length shows that there is a real text to
    // compare.
    ASSERT_GT(asWxLoadsIt.length(), 1000u);
    const wxString asStartUpLoadsIt = helpTextLoadedBy([] { return LoadLayoutFiles(); });
    EXPECT_EQ(asStartUpLoadsIt, asWxLoadsIt);
}

TEST_F(DesktopTest, ChoicesAreBuiltFromTheLayoutAsTheStockHandlerBuildsThemLayingOutOnlyTheShownItem)
{
    // Copies of what the choice showed, because its window is destroyed before the two are
    // compared.
    struct Built {
        wxArrayString items;
        int selection;
        bool enabled;
        wxString toolTip;
        bool fitsEveryItem;
    };
    // Builds the main window's layout from the given resource into a bare frame and reads the one
    // choice from it. No program code runs on the frame.
    auto build = [](wxXmlResource& resource, const char* name) {
        auto* window = new wxFrame;
        EXPECT_TRUE(resource.LoadObject(window, nullptr, "mainApp", "wxFrame"));
        Built built{};
        if (auto* choice = dynamic_cast<wxChoice*>(window->FindWindow(XRCID(name)))) {
            // In GTK the child of a combo box is the cell view showing the selected item. With
            // fit_model set, it asks for room for every item in the list and so has to lay out
            // each one, which is costly for a long list.
            GtkWidget* shown = gtk_bin_get_child(GTK_BIN(choice->GetHandle()));
            built = Built{choice->GetStrings(), choice->GetSelection(), choice->IsThisEnabled(),
                          choice->GetToolTipText(), gtk_cell_view_get_fit_model(GTK_CELL_VIEW(shown)) != FALSE};
        } else {
            ADD_FAILURE() << "no choice " << name;
        }
        window->Destroy();
        return built;
    };
    // A resource of its own with the stock handlers only; the global one also had
    // InitLayoutHandlers() called for it in main().
    wxXmlResource stock;
    stock.InitAllHandlers();
    ASSERT_TRUE(stock.Load(wxString(VOKABO_SOURCE_DIR) + "/resources/mainApp.xrc"));
    for (const char* name : {"ID_CHOICE1", "ID_CHOICE3"}) {
        SCOPED_TRACE(name);
        const Built ours = build(*wxXmlResource::Get(), name);
        const Built theirs = build(stock, name);
        EXPECT_EQ(ours.items, theirs.items);
        EXPECT_GT(ours.items.size(), 1u);
        EXPECT_EQ(ours.selection, theirs.selection);
        EXPECT_EQ(ours.enabled, theirs.enabled);
        EXPECT_EQ(ours.toolTip, theirs.toolTip);
        // The one difference wanted between the two. The second check shows that the stock handler
        // does set it, so the first is no empty test.
        EXPECT_FALSE(ours.fitsEveryItem);
        EXPECT_TRUE(theirs.fitsEveryItem);
    }
}

// The scalable icon alone gives the window every size a desktop asks for,
// drawn at that size; and each tool of the tool bar draws its SVG at twice
// its size for a screen at GDK_SCALE=2, not the small one enlarged.
TEST_F(DesktopTest, IconsAreDrawnFromSvgAtEverySize)
{
    // wxMkdir makes one level at a time, so the outer folder comes first.
    wxMkdir(Folder() + "/icons");
    wxMkdir(Folder() + "/icons/app");
    wxCopyFile(wxString(VOKABO_SOURCE_DIR) + "/resources/icons/app/vokabo.svg", Folder() + "/icons/app/vokabo.svg");
    for (const char* name :
         {"notes", "kana", "help", "stats", "text", "sync", "restore", "export", "donate", "quit"})
        wxCopyFile(wxString(VOKABO_SOURCE_DIR) + "/resources/icons/" + name + ".svg",
                   Folder() + "/icons/" + name + ".svg");
    WriteDatabase({school});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->GetIcons().GetIconCount(), 8u);
    // FALLBACK_NONE forbids a substitute of another size, so a size missing from the bundle cannot
    // hide behind its neighbour.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_EQ(frame->GetIcons().GetIcon(size, wxIconBundle::FALLBACK_NONE).GetWidth(), size) << size;
    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    for (const char* name :
         {"id_nihongo", "tkanatable", "thelp", "tstats", "tstudytext", "tsync", "trestore", "texport", "tquit"}) {
        SCOPED_TRACE(name);
        const wxToolBarToolBase* tool = tools->FindById(XRCID(name));
        ASSERT_NE(tool, nullptr);
        const wxBitmapBundle bundle = tool->GetNormalBitmapBundle();
        EXPECT_EQ(bundle.GetDefaultSize(), wxSize(24, 24));
        // Drawn at 48, the edge of the shape is as sharp as at 24: a
        // bitmap enlarged from 24 would have twice as many half-covered
        // pixels along it as one drawn at 48, relative to its size.
        const wxImage small = bundle.GetBitmap(wxSize(24, 24)).ConvertToImage();
        const wxImage large = bundle.GetBitmap(wxSize(48, 48)).ConvertToImage();
        ASSERT_EQ(large.GetWidth(), 48);
        // Counts the half-covered pixels, those with an alpha from 41 to 214. Nearly clear and
        // nearly solid ones are left out, and an image without alpha counts 0.
        const auto blurred = [](const wxImage& image) {
            int count = 0;
            for (int y = 0; y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    if (image.HasAlpha() && image.GetAlpha(x, y) > 40 && image.GetAlpha(x, y) < 215)
                        ++count;
            return count;
        };
        // The yardstick: what the tool would look like at 48 if its small bitmap were merely
        // enlarged. A fresh drawing must have fewer blurred pixels than this.
        const wxImage enlarged = small.Scale(48, 48, wxIMAGE_QUALITY_BILINEAR);
        EXPECT_LT(blurred(large), blurred(enlarged));
    }
}

TEST_F(DesktopTest, EveryWindowCarriesTheProgramsIcon)
{
    wxMkdir(Folder() + "/icons");
    wxMkdir(Folder() + "/icons/app");
    // Only the four bitmaps are copied and not the SVG, so the icons have to come from these
    // files.
    for (const char* size : {"16", "32", "48", "256"}) {
        wxCopyFile(wxString(VOKABO_SOURCE_DIR) + "/resources/icons/app/vokabo-" + size + ".png",
                   Folder() + "/icons/app/vokabo-" + size + ".png");
    }
    WriteDatabase({school});
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(frame->GetIcons().GetIcon(48).IsOk());
    EXPECT_EQ(frame->GetIcons().GetIcon(48).GetWidth(), 48);
    for (const char* tool : {"thelp", "tkanatable", "id_nihongo"})
        Tool(tool);
    // The casts give the three windows one common type for the list. A window that did not open
    // stays nullptr and is caught in the loop.
    for (wxTopLevelWindow* window : {static_cast<wxTopLevelWindow*>(Newest<helpFrame>()),
                                     static_cast<wxTopLevelWindow*>(Newest<GanaFrame>()),
                                     static_cast<wxTopLevelWindow*>(Newest<NihongoFrame>())}) {
        ASSERT_NE(window, nullptr);
        // At least one icon for each of the four files copied above.
        EXPECT_GE(window->GetIcons().GetIconCount(), 4u) << window->GetTitle();
    }
}
