// SPDX-License-Identifier: GPL-3.0-or-later
// The study loop on the real main window: building decks, stepping through
// them, the card page, rating and deleting, as a learner drives them.
#include "GuiTest.h"

#include "ui/Settings.h"

#include <wx/choice.h>
#include <wx/colour.h>
#include <wx/ffile.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <ctime>
#include <ostream>
#include <set>
#include <vector>

namespace {

using namespace fixture;

// Its second reading holds characters that would cut a search address.
const FixtureWord twoReadings{7, {L"今日"}, {L"きょう", L"あ&い う"}, {L"today"}, {L"&n;"}};

const wxString kyouQuery = "%E3%81%8D%E3%82%87%E3%81%86";
const wxString ampersandBlankQuery = "%E3%81%82%26%E3%81%84%20%E3%81%86";
const char* const fallbackMessage = "There's no word in that frequency category, switching back to ALL";
// A category of the choice that no fixture word carries.
const char* const emptyCategoryLabel = "Counter";

wxString SearchAddress(const wxString& encodedReading)
{
    return wxString(settings::exampleSearchSite) + "/eng/sentences/search?from=jpn&to=eng&query=" + encodedReading;
}

wxColour FaceColour()
{
    return wxColour(212, 208, 199);
}

wxColour HighlightColour()
{
    return *wxStockGDI::GetColour(wxStockGDI::COLOUR_YELLOW);
}

class StudyLoopTest : public GuiTest {
protected:
    int Views(int id) const { return QueryInt(DbPath(), wxString::Format("SELECT nbview FROM main WHERE id = %d", id)); }
    int TotalViews() const { return QueryInt(DbPath(), "SELECT coalesce(sum(nbview), 0) FROM main"); }
    int RatingOf(int id) const
    {
        return QueryInt(DbPath(), wxString::Format("SELECT frequency_id FROM main WHERE id = %d", id));
    }
    int RatingSum() const { return QueryInt(DbPath(), "SELECT coalesce(sum(frequency_id), 0) FROM main"); }
    int Words() const { return QueryInt(DbPath(), "SELECT count(*) FROM main"); }

    // The position display as the learner reads it: "2 of 3".
    wxString Display() const
    {
        return Label("ID_STATICTEXT1") + " " + Label("ID_STATICTEXT4") + " " + Label("ID_STATICTEXT5");
    }
    wxString ViewedText() const { return Label("ID_STATICTEXT6"); }
    int RatingFilter() const { return dynamic_cast<wxChoice*>(Control("ID_CHOICE3"))->GetSelection(); }
    wxColour Background(const char* button) const { return Control(button)->GetBackgroundColour(); }

    // The rating buttons lit for rating (0: none lit).
    void ExpectHighlighted(int rating) const
    {
        const char* const buttons[] = {"ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4"};
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(Background(buttons[n - 1]), n == rating ? HighlightColour() : FaceColour())
                << buttons[n - 1] << " for rating " << rating;
    }

    // Opens the window from a copy of the real main layout in which the
    // example-search box starts ticked, as a layout may deliver it.
    mainApp* OpenWithExampleSearchTicked()
    {
        const wxString resources = wxString(VOKABO_SOURCE_DIR) + "/resources";
        wxString xrc;
        EXPECT_TRUE(wxFFile(resources + "/mainApp.xrc").ReadAll(&xrc, wxConvUTF8));
        const wxString box = "<object class=\"wxCheckBox\" name=\"ID_CHECKBOX2\">";
        EXPECT_EQ(xrc.Replace(box, box + "<checked>1</checked>"), 1u);
        // The copy lies elsewhere, so its icons are named by full path.
        xrc.Replace("<bitmap>icons/", "<bitmap>" + resources + "/icons/");
        const wxString copy = Folder() + "/mainApp-ticked.xrc";
        EXPECT_TRUE(wxFFile(copy, "w").Write(xrc, wxConvUTF8));
        wxXmlResource* real = wxXmlResource::Set(new wxXmlResource);
        wxXmlResource::Get()->InitAllHandlers();
        EXPECT_TRUE(wxXmlResource::Get()->Load(copy));
        mainApp* opened = Open();
        delete wxXmlResource::Set(real);
        return opened;
    }

};

} // namespace

TEST_F(StudyLoopTest, StudyLoopPickingACategoryShowsItsFirstCardCountedAndResetsTheRatingFilter)
{
    WriteDatabase({school, teacher, studying, eat, see});
    ASSERT_NE(Open(), nullptr);
    const struct {
        const char* label;
        const char* display;
        std::uint32_t first;
        const wchar_t* writtenForm;
    } cases[] = {
        {"Ichidan verb", "1 of 2", 14, L"食べる"},
        {"Transitive verb", "1 of 1", 14, L"食べる"},
        // Only the nouns without a further code.
        {commonNounLabel, "1 of 2", 2, L"学校"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dynamic_cast<wxChoice*>(Control("ID_CHOICE3"))->SetSelection(3);
        const int viewsBefore = Views(c.first);
        const int totalBefore = TotalViews();
        PickCategory(c.label);
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(RatingFilter(), 0);
        EXPECT_EQ(frame->CurrentWordId(), c.first);
        EXPECT_TRUE(PageText().Contains(c.writtenForm)) << PageText();
        EXPECT_EQ(Views(c.first), viewsBefore + 1);
        EXPECT_EQ(TotalViews(), totalBefore + 1);
        EXPECT_EQ(ViewedText(), wxString::Format("Viewed: %d", viewsBefore + 1));
    }
}

TEST_F(StudyLoopTest, StudyLoopRatingWithoutWordsFallsBackToTheWholeCategoryAfterOneMessage)
{
    WriteDatabase({school, Rated(teacher, 4), today, Rated(studying, 4), Rated(eat, 2), see});
    ASSERT_NE(Open(), nullptr);
    const struct {
        const char* label;
        int rating;
        const char* display;
        std::uint32_t first; // 0: no card, the one before stays
    } cases[] = {
        // The whole category here takes the noun with a further code too.
        {commonNounLabel, 3, "1 of 4", 2},
        {"Ichidan verb", 1, "1 of 2", 14},
        // Even "all ratings" of an empty category raises it, and only once.
        {emptyCategoryLabel, 0, "1 of 0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PickCategory(c.label);
        const std::uint32_t before = frame->CurrentWordId();
        const int viewsBefore = c.first ? Views(c.first) : TotalViews();
        ExpectMessage message;
        wxTEST_DIALOG(PickRatingFilter(c.rating), message);
        EXPECT_EQ(message.shown, 1);
        EXPECT_EQ(message.text, fallbackMessage);
        EXPECT_EQ(RatingFilter(), 0);
        EXPECT_EQ(Display(), c.display);
        if (c.first) {
            EXPECT_EQ(frame->CurrentWordId(), c.first);
            EXPECT_EQ(Views(c.first), viewsBefore + 1);
        } else {
            EXPECT_EQ(frame->CurrentWordId(), before);
            EXPECT_EQ(TotalViews(), viewsBefore);
        }
    }
}

TEST_F(StudyLoopTest, StudyLoopRatedDeckHoldsOnlyTheWordsOfThatRating)
{
    WriteDatabase({school, Rated(teacher, 4), today, Rated(studying, 4), Rated(eat, 4)});
    ASSERT_NE(Open(), nullptr);
    PickRatingFilter(4);
    EXPECT_EQ(RatingFilter(), 4);
    EXPECT_EQ(Display(), "1 of 2");
    std::vector<std::uint32_t> shown{frame->CurrentWordId()};
    for (int step = 0; step < 2; ++step) {
        Click("ID_NEXT");
        shown.push_back(frame->CurrentWordId());
    }
    // Nouns of rating 4, also the one with a further code; not the verb.
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{3, 5, 3}));
    ExpectHighlighted(4);
}

TEST_F(StudyLoopTest, StudyLoopNextAndPreviousWrapAroundADeckOfThree)
{
    WriteDatabase({school, teacher, today, eat});
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    const struct {
        const char* button;
        const char* display;
        int id;
        const wchar_t* writtenForm;
    } steps[] = {
        {"ID_NEXT", "2 of 3", 3, L"先生"},     {"ID_NEXT", "3 of 3", 4, L"今日"},
        {"ID_NEXT", "1 of 3", 2, L"学校"},     {"ID_PREVIOUS", "3 of 3", 4, L"今日"},
        {"ID_PREVIOUS", "2 of 3", 3, L"先生"}, {"ID_PREVIOUS", "1 of 3", 2, L"学校"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(wxString::Format("%s to %s", step.button, step.display));
        const int views = Views(step.id);
        const int total = TotalViews();
        Click(step.button);
        EXPECT_EQ(Display(), step.display);
        EXPECT_EQ(frame->CurrentWordId(), static_cast<std::uint32_t>(step.id));
        EXPECT_TRUE(PageText().Contains(step.writtenForm)) << PageText();
        EXPECT_EQ(Views(step.id), views + 1);
        EXPECT_EQ(TotalViews(), total + 1);
        EXPECT_EQ(ViewedText(), wxString::Format("Viewed: %d", views + 1));
    }
}

TEST_F(StudyLoopTest, StudyLoopDeckOfOneShowsItsWordAgainCountingEachView)
{
    WriteDatabase({school, eat});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Views(2), 0);
    int expectedViews = 0;
    for (const char* button : {"ID_NEXT", "ID_PREVIOUS", "ID_NEXT"}) {
        SCOPED_TRACE(button);
        Click(button);
        ++expectedViews;
        EXPECT_EQ(Display(), "1 of 1");
        EXPECT_EQ(frame->CurrentWordId(), 2u);
        EXPECT_EQ(Views(2), expectedViews);
        EXPECT_EQ(ViewedText(), wxString::Format("Viewed: %d", expectedViews));
    }
}

TEST_F(StudyLoopTest, StudyLoopStartUpShowsTheCardAtTheSavedPositionWithoutCountingAView)
{
    const struct {
        int saved;
        const char* display;
        std::uint32_t id;
        const wchar_t* writtenForm;
    } cases[] = {
        {1, "2 of 3", 3, L"先生"},
        {2, "3 of 3", 4, L"今日"},
        // A position equal to the size starts the deck again.
        {3, "1 of 3", 2, L"学校"},
        // Outside the deck (it has shrunk since the quit, or the file holds
        // a stray value): the first card, rather than a count past the end.
        {5, "1 of 3", 2, L"学校"},
        {-1, "1 of 3", 2, L"学校"},
        {-7, "1 of 3", 2, L"学校"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        if (wxFileExists(DbPath()))
            wxRemoveFile(DbPath());
        WriteDatabase({school, teacher, today}, 0, c.saved);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(frame->CurrentWordId(), c.id);
        EXPECT_TRUE(PageText().Contains(c.writtenForm)) << PageText();
        EXPECT_EQ(TotalViews(), 0);
        // The view display keeps the layout's text: no count was shown.
        EXPECT_EQ(ViewedText().find_first_of("0123456789"), wxString::npos) << ViewedText();
        // Every key acts on the card shown.
        Click("ID_BUTTON2");
        EXPECT_EQ(RatingOf(c.id), 2);
        CloseWindow();
    }
}

TEST_F(StudyLoopTest, StudyLoopRatingTwoAWordRatedFourChangesTheRatingAndItsColoursOnly)
{
    WriteDatabase({school, Rated(teacher, 4), today}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    Click("ID_NEXT");
    Click("ID_PREVIOUS");
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    ExpectHighlighted(4);
    const wxString page = PageText();
    const wxString display = Display();
    const wxString viewed = ViewedText();
    const int views = TotalViews();

    Click("ID_BUTTON2");
    EXPECT_EQ(RatingOf(3), 2);
    ExpectHighlighted(2);
    EXPECT_EQ(PageText(), page);
    EXPECT_EQ(Display(), display);
    EXPECT_EQ(ViewedText(), viewed);
    EXPECT_EQ(TotalViews(), views);
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_EQ(RatingOf(2) + RatingOf(4), 0);

    // Each button sets its own rating and lights only itself.
    const char* const buttons[] = {"ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4"};
    for (int rating = 1; rating <= 4; ++rating) {
        SCOPED_TRACE(buttons[rating - 1]);
        Click(buttons[rating - 1]);
        EXPECT_EQ(RatingOf(3), rating);
        ExpectHighlighted(rating);
    }
}

TEST_F(StudyLoopTest, StudyLoopWordRatedOutOfARatedDeckStaysOnDisplayAndIsGoneAtTheNextMove)
{
    WriteDatabase({Rated(school, 4), Rated(teacher, 4), Rated(today, 4)});
    ASSERT_NE(Open(), nullptr);
    PickRatingFilter(4);
    ASSERT_EQ(Display(), "1 of 3");
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    const wxString page = PageText();

    Click("ID_BUTTON1");
    EXPECT_EQ(RatingOf(2), 1);
    EXPECT_EQ(frame->CurrentWordId(), 2u);
    EXPECT_EQ(PageText(), page);
    ExpectHighlighted(1);

    // The words behind moved up: position 2 now holds the third word, and
    // the last position is empty until the deck is built again.
    Click("ID_NEXT");
    EXPECT_EQ(Display(), "2 of 3");
    EXPECT_EQ(frame->CurrentWordId(), 4u);
    Click("ID_NEXT");
    EXPECT_EQ(Display(), "3 of 3");
    EXPECT_EQ(frame->CurrentWordId(), 4u);
    for (int step = 0; step < 6; ++step) {
        Click(step % 2 ? "ID_PREVIOUS" : "ID_NEXT");
        EXPECT_NE(frame->CurrentWordId(), 2u) << "step " << step;
    }
    EXPECT_EQ(Views(2), 1);
}

TEST_F(StudyLoopTest, StudyLoopDeletingAWordRemovesItFromEveryWordTableRecordsItAndShowsTheNextCard)
{
    const FixtureWord richTeacher{3,
                                  {L"先生", L"先師"},
                                  {L"せんせい", L"せんじ"},
                                  {L"teacher", L"master", L"doctor"},
                                  {L"&n;"}};
    WriteDatabase({school, richTeacher, today, photo, eat}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    const wxString wordRows = "SELECT (SELECT count(*) FROM kanji) + (SELECT count(*) FROM hirakata)"
                              " + (SELECT count(*) FROM english) + (SELECT count(*) FROM category)";
    // All but the teacher's two written forms, two readings, three glosses
    // and one code.
    const int rowsOfTheOthers = QueryInt(DbPath(), wordRows) - (2 + 2 + 3 + 1);
    const wxString quitState = "SELECT group_concat(id || ':' || quitstate) FROM quitstate";
    FixtureDatabase before(DbPath());
    const wxString savedBefore = before.Text(quitState);
    before.Close();
    const long long startedAt = static_cast<long long>(std::time(nullptr));

    Click("ID_BUTTON5");
    for (const char* table : {"kanji", "hirakata", "english", "category"}) {
        EXPECT_EQ(QueryInt(DbPath(), wxString::Format("SELECT count(*) FROM %s WHERE main_id = 3", table)), 0)
            << table;
    }
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE id = 3"), 0);
    EXPECT_EQ(Words(), 4);
    EXPECT_EQ(QueryInt(DbPath(), wordRows), rowsOfTheOthers);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM pref WHERE (id = 1 OR id = 2) AND pref = 0"), 2);
    FixtureDatabase after(DbPath());
    EXPECT_EQ(after.Text(quitState), savedBefore);
    // The record that keeps the word deleted across a dictionary update.
    EXPECT_EQ(after.Text("SELECT kanji FROM deleted_word WHERE main_id = 3"), L"先生\n先師");
    EXPECT_EQ(after.Text("SELECT hirakata FROM deleted_word WHERE main_id = 3"), L"せんせい\nせんじ");
    const long long deletedAt = after.Int("SELECT deleted_at FROM deleted_word WHERE main_id = 3");
    EXPECT_GE(deletedAt, startedAt);
    EXPECT_LE(deletedAt, static_cast<long long>(std::time(nullptr)));
    EXPECT_EQ(after.Int("SELECT count(*) FROM deleted_word"), 1);
    after.Close();

    // The word behind the deleted one moved up into its place and is shown.
    EXPECT_EQ(Display(), "2 of 3");
    EXPECT_EQ(frame->CurrentWordId(), 4u);
    EXPECT_TRUE(PageText().Contains(L"今日")) << PageText();
    EXPECT_EQ(Views(4), 1);
    EXPECT_EQ(ViewedText(), "Viewed: 1");
}

// Deleting at every kind of position of a deck in word order: the word that
// followed is shown (the first after the last), its view counted, the size
// shrunk, and every key acts on it.
TEST_F(StudyLoopTest, StudyLoopDeletingShowsTheWordThatFollowedAtEveryPosition)
{
    const struct {
        const char* name;
        int position;
        std::uint32_t deleted;
        const wchar_t* deletedForm;
        std::uint32_t shown;
        const wchar_t* shownForm;
        const char* display;
    } cases[] = {
        {"first", 0, 2, L"学校", 3, L"先生", "1 of 3"},
        {"middle", 1, 3, L"先生", 4, L"今日", "2 of 3"},
        {"next to last", 2, 4, L"今日", 6, L"写真", "3 of 3"},
        {"last", 3, 6, L"写真", 2, L"学校", "1 of 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (wxFileExists(DbPath()))
            wxRemoveFile(DbPath());
        WriteDatabase({school, teacher, Rated(today, 4), photo}, 0, c.position);
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(frame->CurrentWordId(), c.deleted);

        Click("ID_BUTTON5");
        EXPECT_EQ(QueryInt(DbPath(), wxString::Format("SELECT count(*) FROM main WHERE id = %u", c.deleted)), 0);
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(frame->CurrentWordId(), c.shown);
        EXPECT_EQ(frame->DeckSize(), 3);
        EXPECT_TRUE(PageText().Contains(c.shownForm)) << PageText();
        EXPECT_FALSE(PageText().Contains(c.deletedForm)) << PageText();
        EXPECT_EQ(TotalViews(), 1);
        EXPECT_EQ(Views(c.shown), 1);
        EXPECT_EQ(ViewedText(), "Viewed: 1");
        ExpectHighlighted(c.shown == 4 ? 4 : 0);

        Click("ID_BUTTON2");
        EXPECT_EQ(RatingOf(c.shown), 2);
        ExpectHighlighted(2);
        Click("ID_BUTTON5");
        EXPECT_EQ(Words(), 2);
        EXPECT_EQ(frame->DeckSize(), 2);
        EXPECT_NE(frame->CurrentWordId(), c.shown);
        CloseWindow();
    }
}

// In random order the card after a deletion is a new draw from the words
// left; the size shrinks all the same.
TEST_F(StudyLoopTest, StudyLoopDeletingInRandomOrderDrawsFromTheWordsLeft)
{
    WriteDatabase({school, teacher, today, photo});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_CHECKBOX1", true);
    PickCategory(commonNounLabel);
    std::set<std::uint32_t> left{2, 3, 4, 6};
    for (int size = 3; size >= 1; --size) {
        SCOPED_TRACE(size);
        left.erase(frame->CurrentWordId());
        // The deleted word takes its own views with it.
        const int totalViews = TotalViews() - Views(Deck::SignedId(frame->CurrentWordId()));
        Click("ID_BUTTON5");
        EXPECT_EQ(Words(), size);
        EXPECT_EQ(frame->DeckSize(), size);
        EXPECT_EQ(left.count(frame->CurrentWordId()), 1u) << frame->CurrentWordId();
        EXPECT_EQ(TotalViews(), totalViews + 1);
    }
}

TEST_F(StudyLoopTest, StudyLoopDeletingTheOnlyWordLeavesTheEmptyDeck)
{
    WriteDatabase({school, eat}, 0, 0);
    ASSERT_NE(Open(), nullptr);
    PickCategory(commonNounLabel);
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    Click("ID_BUTTON5");
    EXPECT_EQ(Words(), 1);
    EXPECT_EQ(Display(), "1 of 0");
    EXPECT_FALSE(PageText().Contains(L"学校")) << PageText();
    ExpectHighlighted(0);
    // Nothing is on display for the keys to act on.
    Click("ID_BUTTON3");
    Click("ID_BUTTON5");
    EXPECT_EQ(Words(), 1);
    EXPECT_EQ(RatingSum(), 0);
}

TEST_F(StudyLoopTest, StudyLoopExampleSearchOpensOncePerReadingOnNextButNeverOnPrevious)
{
    WriteDatabase({school, twoReadings});
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(browserRequests.empty());
    Tick("ID_CHECKBOX2", true);
    EXPECT_TRUE(browserRequests.empty());

    const std::vector<wxString> bothReadings{SearchAddress(kyouQuery), SearchAddress(ampersandBlankQuery)};
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 7u);
    EXPECT_EQ(browserRequests, bothReadings);
    browserRequests.clear();
    // Backwards, in a deck of two, to the same card from the other side.
    Click("ID_PREVIOUS");
    Click("ID_PREVIOUS");
    ASSERT_EQ(frame->CurrentWordId(), 7u);
    EXPECT_TRUE(browserRequests.empty());
    Click("ID_NEXT");
    EXPECT_EQ(browserRequests, std::vector<wxString>{SearchAddress("%E3%81%8C%E3%81%A3%E3%81%93%E3%81%86")});
    browserRequests.clear();

    Tick("ID_CHECKBOX2", false);
    Click("ID_NEXT");
    ASSERT_EQ(frame->CurrentWordId(), 7u);
    EXPECT_TRUE(browserRequests.empty());
}

TEST_F(StudyLoopTest, StudyLoopExampleSearchTickedAtStartUpOpensForTheRestoredCard)
{
    WriteDatabase({school, twoReadings}, 0, 1);
    ASSERT_NE(OpenWithExampleSearchTicked(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 7u);
    EXPECT_EQ(browserRequests,
              (std::vector<wxString>{SearchAddress(kyouQuery), SearchAddress(ampersandBlankQuery)}));
    EXPECT_EQ(TotalViews(), 0);
}

// "Show romaji" redraws the card on display at once: no view counted, no
// example search opened, the place unchanged.
TEST_F(StudyLoopTest, StudyLoopRomajiAppearOnTheShownCardAsSoonAsTicked)
{
    WriteDatabase({school, today});
    ASSERT_NE(Open(), nullptr);
    const wxString gakkou = L"gakk\u014D";
    const wxString kyou = L"ky\u014D";
    const wxString page = PageText();
    ASSERT_TRUE(page.Contains(L"がっこう"));
    EXPECT_FALSE(page.Contains(gakkou));
    Tick("ID_CHECKBOX2", true);
    const wxString display = Display();
    const wxString viewed = ViewedText();

    Tick("ID_CHECKBOX3", true);
    EXPECT_TRUE(PageText().Contains(L"がっこう")) << PageText();
    EXPECT_TRUE(PageText().Contains(gakkou)) << PageText();
    EXPECT_EQ(Display(), display);
    EXPECT_EQ(ViewedText(), viewed);
    EXPECT_EQ(TotalViews(), 0);
    EXPECT_TRUE(browserRequests.empty());
    Click("ID_NEXT");
    EXPECT_TRUE(PageText().Contains(kyou)) << PageText();

    Tick("ID_CHECKBOX3", false);
    EXPECT_TRUE(PageText().Contains(L"きょう")) << PageText();
    EXPECT_FALSE(PageText().Contains(kyou)) << PageText();
    EXPECT_EQ(TotalViews(), 1);
    EXPECT_EQ(browserRequests.size(), 1u);
}

// Text from the file shows as it stands, and adds no markup of its own.
TEST_F(StudyLoopTest, StudyLoopCardShowsDatabaseTextWithItsAngleBrackets)
{
    const FixtureWord brackets{8,
                               {L"<b>括弧</b>"},
                               {L"かっこ"},
                               {L"angle bracket (e.g. <>)", L"less (<) and more", L"<a href=\"x\">link</a> & co"},
                               {L"&n;"}};
    WriteDatabase({brackets});
    ASSERT_NE(Open(), nullptr);
    const wxString text = PageText();
    for (const wxString& shown : {wxString(L"<b>括弧</b>"), wxString("angle bracket (e.g. <>)"),
                                  wxString("less (<) and more"), wxString("<a href=\"x\">link</a> & co")})
        EXPECT_TRUE(text.Contains(shown)) << shown << " in " << text;
}

TEST_F(StudyLoopTest, StudyLoopRandomOrderShowsOnlyWordsOfTheDeck)
{
    WriteDatabase({school, teacher, today, studying, eat});
    ASSERT_NE(Open(), nullptr);
    // The box is read when a deck is built, not when it changes.
    Tick("ID_CHECKBOX1", true);
    EXPECT_TRUE(frame->DeckQuery().EndsWith("main_id")) << frame->DeckQuery();
    Click("ID_NEXT");
    EXPECT_EQ(frame->CurrentWordId(), 3u);

    PickCategory(commonNounLabel);
    EXPECT_TRUE(frame->DeckQuery().EndsWith("RANDOM()")) << frame->DeckQuery();
    EXPECT_EQ(Display(), "1 of 3");
    const std::set<std::uint32_t> deck{2, 3, 4};
    int views = TotalViews();
    int position = 0;
    // Which word each step showed away from the one word order puts at its
    // position (2 3 4 by position).
    int awayFromWordOrder = 0;
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(deck.count(frame->CurrentWordId()), 1u) << frame->CurrentWordId();
        if (frame->CurrentWordId() != static_cast<std::uint32_t>(2 + position))
            ++awayFromWordOrder;
        const bool back = step % 3 == 2;
        Click(back ? "ID_PREVIOUS" : "ID_NEXT");
        // The positions still run through 1 to 3 and wrap as in word order.
        position = (position + (back ? 2 : 1)) % 3;
        EXPECT_EQ(Display(), wxString::Format("%d of 3", position + 1));
        EXPECT_EQ(TotalViews(), ++views);
    }
    // Drawn at random, about two steps in three land elsewhere; in word
    // order none would. Fewer than 5 of 30 happens once in a million runs.
    EXPECT_GE(awayFromWordOrder, 5);
}

TEST_F(StudyLoopTest, StudyLoopEmptyDeckCountsThePositionAndTouchesNothing)
{
    WriteDatabase({Rated(school, 3), teacher});
    ASSERT_NE(Open(), nullptr);
    const wxString page = PageText();

    PickCategory(emptyCategoryLabel);
    EXPECT_EQ(Display(), "1 of 0");
    for (const char* display : {"2 of 0", "3 of 0"}) {
        Click("ID_NEXT");
        EXPECT_EQ(Display(), display);
    }
    for (const char* display : {"2 of 0", "1 of 0", "0 of 0"}) {
        Click("ID_PREVIOUS");
        EXPECT_EQ(Display(), display);
    }
    EXPECT_EQ(PageText(), page);
    EXPECT_EQ(frame->CurrentWordId(), 2u);
    EXPECT_EQ(TotalViews(), 0);
    EXPECT_EQ(Words(), 2);
    EXPECT_EQ(RatingSum(), 3);

    // Started in the empty deck, no card was ever shown, so rating and
    // deleting have no word to act on.
    const int emptyCategory = CategoryIndex(frame, emptyCategoryLabel);
    CloseWindow();
    FixtureDatabase(DbPath()).Sql(
        wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 1", emptyCategory));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Display(), "1 of 0");
    for (const char* button : {"ID_BUTTON1", "ID_BUTTON5", "ID_NEXT"})
        Click(button);
    EXPECT_EQ(Display(), "2 of 0");
    EXPECT_EQ(Words(), 2);
    EXPECT_EQ(RatingSum(), 3);
    EXPECT_EQ(TotalViews(), 0);
}

TEST_F(StudyLoopTest, StudyLoopDatabaseErrorDuringAStepIsReportedAndTheLearnerStaysPut)
{
    WriteDatabase({school, teacher, today});
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    const wxString page = PageText();
    FixtureDatabase(DbPath()).Sql("DROP TABLE english");

    ExpectMessage error;
    wxTEST_DIALOG(Click("ID_NEXT"), error);
    EXPECT_EQ(error.shown, 1);
    EXPECT_TRUE(error.text.Contains("english")) << error.text;
    EXPECT_EQ(frame->DeckPosition(), 0);
    EXPECT_EQ(Display(), "1 of 3");
    EXPECT_EQ(frame->CurrentWordId(), 2u);
    EXPECT_EQ(PageText(), page);

    // The window goes on: what does not need the lost table still works.
    Click("ID_BUTTON3");
    EXPECT_EQ(RatingOf(2), 3);
    ExpectHighlighted(3);
}
