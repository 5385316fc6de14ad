// SPDX-License-Identifier: GPL-3.0-or-later
// Plain code for fitting the desktop: contrast, the card's zoom levels and
// their setting, where a secondary window opens.
#include "desktop/CardZoom.h"
#include "desktop/Contrast.h"
#include "desktop/LayoutText.h"
#include "desktop/WindowPlacement.h"
#include "store/FeatureSettings.h"
#include "store/Schema.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include <gtest/gtest.h>

#include <memory>

// Checks the pure calculations behind the desktop's layout, mostly with tables of inputs and
// expected results that one loop walks through. The contrast tests build on each other: the ratio
// is pinned to known values first, then serves as the yardstick for the colours that are picked,
// fitted or put into a palette. The zoom tests cover the arithmetic alone, then a fixture with a
// real SQLite file covers how the level is stored. The placement and layout text tests need
// neither a window nor a database, as they pass plain rectangles and strings.
TEST(Contrast, FollowsTheWcagFormula)
{
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({118, 118, 118}, {118, 118, 118}), 1.0);
    // #767676 on white is the classic borderline grey, just above 4.5.
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, white), 4.54, 0.01);
}

TEST(Contrast, ReadableTextPicksTheLabelThatStandsOut)
{
    struct Case {
        Rgb background;
        Rgb expected;
    };
    const Case cases[] = {
        {{212, 208, 199}, {0, 0, 0}},       // the rating buttons' face colour
        {{255, 255, 0}, {0, 0, 0}},         // their highlight
        {{53, 53, 53}, {255, 255, 255}},    // a dark theme's button
        {{0, 0, 255}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        // Black's ratio times white's is 21 on every background, so the better of the two reaches
        // at least the square root of 21, about 4.58. One of them is therefore readable anywhere.
        const Rgb text = ReadableTextOn(c.background);
        // Red alone tells the two possible answers apart, 0 for black and 255 for white.
        EXPECT_EQ(text.red, c.expected.red);
        EXPECT_GE(ContrastRatio(text, c.background), readableContrast);
    }
}

TEST(Contrast, FittingMovesAColourJustFarEnoughToBeReadable)
{
    struct Case {
        const char* name;
        Rgb colour, background;
    };
    const Rgb white{255, 255, 255};
    // The third row rules out a fit that just pushes the colour away from its background. 128 is
    // lighter than 119, yet even pure white reaches only 4.48 on 119, while black reaches about
    // 4.69, so the fit has to cross over to the dark side.
    const Case cases[] = {
        {"#777777 on white, 4.48:1", {119, 119, 119}, white},
        {"the card's romaji grey on a dark theme's window", {109, 123, 141}, {45, 45, 45}},
        {"grey on a mid-grey, where black reads better", {128, 128, 128}, {119, 119, 119}},
        {"yellow on white", {255, 255, 0}, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that was readable already would come back unchanged and prove nothing, so it stops
        // the test here.
        ASSERT_LT(ContrastRatio(c.colour, c.background), readableContrast);
        const Rgb fitted = FitContrast(c.colour, c.background);
        EXPECT_GE(ContrastRatio(fitted, c.background), readableContrast);
        // No further than needed: each channel within a few steps of the
        // colour halfway between the original and the fitted one failing.
        const Rgb halfway{(c.colour.red + fitted.red) / 2, (c.colour.green + fitted.green) / 2,
                          (c.colour.blue + fitted.blue) / 2};
        // Integer division can round the midpoint onto the fitted colour: 119 and 118 give 118.
        // That colour is readable, so expecting it to fail would be wrong for a move of a single
        // step.
        if (halfway.red != fitted.red || halfway.green != fitted.green || halfway.blue != fitted.blue) {
            EXPECT_LT(ContrastRatio(halfway, c.background), readableContrast);
        }
    }
    // The WCAG's borderline grey is the first readable one below #777777.
    const Rgb borderline = FitContrast({119, 119, 119}, white);
    EXPECT_EQ(borderline.red, 118);
    EXPECT_EQ(borderline.blue, 118);
    // A readable colour stays as it is.
    const Rgb black = FitContrast({0, 0, 0}, white);
    EXPECT_EQ(black.red + black.green + black.blue, 0);
}

TEST(Contrast, ThemeCardPaletteIsReadableAndKeepsTheRomajiSofter)
{
    struct Case {
        const char* name;
        Rgb window, text;
    };
    const Case cases[] = {
        {"Adwaita", {255, 255, 255}, {0, 0, 0}},
        {"Adwaita dark", {45, 45, 45}, {255, 255, 255}},
        {"a theme whose text reads badly", {60, 60, 70}, {110, 110, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardPalette palette = ThemeCardPalette(c.window, c.text);
        EXPECT_EQ(palette.background.red, c.window.red);
        EXPECT_GE(ContrastRatio(palette.text, palette.background), readableContrast);
        EXPECT_GE(ContrastRatio(palette.muted, palette.background), readableContrast);
        // At most equal, not strictly less: when the text itself barely reaches the limit, there
        // is no room left for a softer shade below it.
        EXPECT_LE(ContrastRatio(palette.muted, palette.background), ContrastRatio(palette.text, palette.background));
    }
}

// Above 380 the level is multiplied by height / 380, so 150 at 570 gives 150 * 1.5 = 225. Below
// 380 the factor stays at 1, which also covers a height of 0. Growth ends at 2.5 times, so 100 at
// 5000 gives 250 instead of about 1315.
TEST(CardZoom, TheLevelGrowsWithTheCardsHeightFromTheLayoutsHeightOnly)
{
    struct Case {
        int percent, height, expected;
    };
    const Case cases[] = {
        {100, 380, 100}, // the layout's own height
        {100, 200, 100}, // a smaller window keeps the learner's level
        {100, 0, 100},   // not laid out yet
        {100, 760, 200}, {150, 570, 225}, {80, 760, 160},
        {100, 5000, 250}, // a very tall screen: up to two and a half times
    };
    for (const Case& c : cases)
        EXPECT_EQ(cardzoom::ZoomForCardHeight(c.percent, c.height), c.expected) << c.percent << "% at " << c.height;
}

TEST(CardZoom, StepsThroughItsLevelsAndStopsAtTheEnds)
{
    EXPECT_EQ(cardzoom::Larger(100), 110);
    EXPECT_EQ(cardzoom::Smaller(100), 90);
    EXPECT_EQ(cardzoom::Larger(300), 300);
    EXPECT_EQ(cardzoom::Smaller(50), 50);
    // 104 lies 4 from 100 and 6 from 110. Values outside the range go to the end they are nearer
    // to.
    EXPECT_EQ(cardzoom::Nearest(104), 100);
    EXPECT_EQ(cardzoom::Nearest(-7), 50);
    EXPECT_EQ(cardzoom::Nearest(5000), 300);
    // Every step up and back down returns to where it began.
    for (int level = 50; level < 300; level = cardzoom::Larger(level))
        EXPECT_EQ(cardzoom::Smaller(cardzoom::Larger(level)), level);
}

TEST(CardZoom, FontSizeScalesTheBaseAndStaysLegible)
{
    EXPECT_EQ(cardzoom::FontSize(10, 100), 10);
    EXPECT_EQ(cardzoom::FontSize(10, 150), 15);
    EXPECT_EQ(cardzoom::FontSize(9, 125), 11);
    EXPECT_EQ(cardzoom::FontSize(6, 50), 5);
}

// Gives each test a database file of its own that has the word schema but no setting table, as a
// file from before that table would.
class CardZoomSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = wxFileName::CreateTempFileName("vokabo-zoom-");
        // The file is prepared through a plain connection, closed again before WordDatabase opens
        // it, so the table is already gone when the code under test first sees the file.
        wxSQLite3Database raw;
        raw.Open(path);
        CreateWordSchema(raw);
        raw.ExecuteUpdate("DROP TABLE setting");
        raw.Close();
        db = std::make_unique<WordDatabase>();
        db->Open(path);
    }
    void TearDown() override
    {
        // The database object goes before its file, since some platforms refuse to remove a file
        // that is still open.
        db.reset();
        wxRemoveFile(path);
    }

    wxString path;
    std::unique_ptr<WordDatabase> db;
};

TEST_F(CardZoomSetting, ReadingAnOlderFileGivesNormalAndLeavesItAsItWas)
{
    EXPECT_EQ(cardzoom::Read(*db), cardzoom::normal);
    // Reading must not create the table as a side effect; only a write may change the file.
    EXPECT_FALSE(db->HasTable("setting"));
}

TEST_F(CardZoomSetting, WritingGivesTheFileTheFeatureTablesAndReadsBackTheLevel)
{
    cardzoom::Write(*db, 125);
    EXPECT_TRUE(db->HasFeatureTables());
    EXPECT_EQ(cardzoom::Read(*db), 125);
    // A value written by hand reads as the nearest level.
    WriteSetting(*db, cardzoom::settingName, "1000000");
    EXPECT_EQ(cardzoom::Read(*db), 300);
    WriteSetting(*db, cardzoom::settingName, "large");
    EXPECT_EQ(cardzoom::Read(*db), cardzoom::normal);
}

TEST(WindowPlacement, BesideTheMainWindowWhenThereIsRoomElseCentredAndNeverLargerThanTheScreen)
{
    struct Case {
        const char* name;
        ScreenRect screen, main, wanted, expected;
    };
    const ScreenRect laptop{0, 27, 1366, 741};
    // The right side is tried first: 100 + 780 = 880, and 880 + 1300 still fits in 2560. Otherwise
    // the left: 1400 - 1300 = 100. With room on neither side the window is centred, (1366 - 1300)
    // / 2 = 33, and its height cut from 820 to 741. A window reaching below the screen moves up,
    // to 1000 - 820 = 180.
    const Case cases[] = {
        {"kana chart on a laptop screen: shrunk and centred", laptop, {293, 44, 780, 680}, {0, 0, 1300, 820},
         {33, 27, 1300, 741}},
        {"room on the right", {0, 0, 2560, 1440}, {100, 100, 780, 680}, {0, 0, 1300, 820}, {880, 100, 1300, 820}},
        {"room on the left only", {0, 0, 2560, 1440}, {1400, 50, 780, 680}, {0, 0, 1300, 820},
         {100, 50, 1300, 820}},
        {"kept inside the screen vertically", {0, 0, 2560, 1000}, {100, 600, 780, 380}, {0, 0, 1300, 820},
         {880, 180, 1300, 820}},
        {"second screen to the right", {1920, 0, 1920, 1080}, {1950, 20, 500, 600}, {0, 0, 1300, 820},
         {2450, 20, 1300, 820}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenRect placed = PlaceBeside(c.screen, c.main, c.wanted);
        EXPECT_EQ(placed.x, c.expected.x);
        EXPECT_EQ(placed.y, c.expected.y);
        EXPECT_EQ(placed.width, c.expected.width);
        EXPECT_EQ(placed.height, c.expected.height);
    }
}

TEST(WindowPlacement, ARememberedWindowComesBackWhollyOnTheScreenItOpensOn)
{
    struct Case {
        const char* name;
        ScreenRect screen, window;
        int minimumWidth, minimumHeight;
        ScreenRect expected;
    };
    const ScreenRect wide{0, 0, 1600, 1200};
    // The size is settled before the position: raised to the minimum, then cut to the screen, so a
    // width of 500 with a minimum of 1000 ends at 800 on an 800 wide screen. Then the window is
    // shifted inside, as 2200 becomes 1600 - 900 = 700. Negative coordinates are valid on a screen
    // to the left, so x stays at -1000.
    const Case cases[] = {
        {"as it was", wide, {100, 80, 900, 700}, 0, 0, {100, 80, 900, 700}},
        {"from a screen to the right that is gone", wide, {2200, 100, 900, 700}, 0, 0, {700, 100, 900, 700}},
        {"partly above the top", wide, {100, -50, 900, 700}, 0, 0, {100, 0, 900, 700}},
        {"larger than this screen", {0, 27, 1366, 741}, {10, 10, 1900, 1000}, 0, 0, {0, 27, 1366, 741}},
        {"smaller than the window's minimum", wide, {100, 80, 300, 200}, 640, 480, {100, 80, 640, 480}},
        {"a minimum larger than the screen", {0, 0, 800, 600}, {0, 0, 500, 400}, 1000, 700, {0, 0, 800, 600}},
        {"on a second screen to the left", {-1920, 0, 1920, 1080}, {-1000, 500, 900, 700}, 0, 0,
         {-1000, 380, 900, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenRect fitted = FitOnScreen(c.screen, c.window, c.minimumWidth, c.minimumHeight);
        EXPECT_EQ(fitted.x, c.expected.x);
        EXPECT_EQ(fitted.y, c.expected.y);
        EXPECT_EQ(fitted.width, c.expected.width);
        EXPECT_EQ(fitted.height, c.expected.height);
    }
}

TEST(LayoutText, JoinsTheLinesOfCdataSectionsOnly)
{
    struct Case {
        const char* name;
        const char* xml;
        const char* expected;
    };
    // Line breaks between tags stay, also those between two sections. Inside a section each break
    // becomes one space, and "\r\n" counts as one break. A section without its end mark runs to
    // the end of the text.
    const Case cases[] = {
        {"no section", "<a>\n<b>x\ny</b>\n</a>", "<a>\n<b>x\ny</b>\n</a>"},
        {"one section", "<a>\n<h><![CDATA[<p>one\ntwo\r\nthree</p>]]></h>\n</a>",
         "<a>\n<h><![CDATA[<p>one two three</p>]]></h>\n</a>"},
        {"two sections", "<![CDATA[a\nb]]>\n<![CDATA[c\nd]]>", "<![CDATA[a b]]>\n<![CDATA[c d]]>"},
        {"unclosed section", "<![CDATA[a\nb", "<![CDATA[a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinCdataLines(c.xml), wxString(c.expected)) << c.name;
}
