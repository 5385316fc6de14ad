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
        const Rgb text = ReadableTextOn(c.background);
        EXPECT_EQ(text.red, c.expected.red);
        EXPECT_GE(ContrastRatio(text, c.background), readableContrast);
    }
}

TEST(CardZoom, StepsThroughItsLevelsAndStopsAtTheEnds)
{
    EXPECT_EQ(cardzoom::Larger(100), 110);
    EXPECT_EQ(cardzoom::Smaller(100), 90);
    EXPECT_EQ(cardzoom::Larger(300), 300);
    EXPECT_EQ(cardzoom::Smaller(50), 50);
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

class CardZoomSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = wxFileName::CreateTempFileName("vokabo-zoom-");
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
        db.reset();
        wxRemoveFile(path);
    }

    wxString path;
    std::unique_ptr<WordDatabase> db;
};

TEST_F(CardZoomSetting, ReadingAnOlderFileGivesNormalAndLeavesItAsItWas)
{
    EXPECT_EQ(cardzoom::Read(*db), cardzoom::normal);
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

TEST(LayoutText, JoinsTheLinesOfCdataSectionsOnly)
{
    struct Case {
        const char* name;
        const char* xml;
        const char* expected;
    };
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
