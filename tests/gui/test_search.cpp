// SPDX-License-Identifier: GPL-3.0-or-later
// Search and common words on the real main window: Ctrl+F, typing, Enter
// showing the word's card in the deck of the results, rating it there, and
// Escape back to the deck and card the learner left; keys typed into the
// field stay there; the two check boxes narrow and order the deck and are
// kept across starts; the index of a file without one prepared while the
// window goes on taking keys.
#include "GuiTest.h"

#include "mainwindow/StudyFaces.h"
#include "search/SearchIndex.h"
#include "tests/support/ReadOnlyFile.h"

#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>

namespace {

const FixtureWord sign{2, {L"看板"}, {L"かんばん"}, {L"sign"}, {L"&n;"}};
const FixtureWord school{3, {L"学校"}, {L"がっこう"}, {L"school"}, {L"&n;"}};
const FixtureWord teacher{4, {L"先生"}, {L"せんせい"}, {L"teacher"}, {L"&n;"}};
const FixtureWord photo{5, {L"写真"}, {L"しゃしん"}, {L"photo"}, {L"&n;"}};
const FixtureWord schoolDoctor{6, {L"学校医"}, {L"がっこうい"}, {L"school doctor"}, {L"&n;"}};

class SearchGuiTest : public GuiTest {
protected:
    void WriteWords()
    {
        WriteDatabase({sign, school, teacher, photo, schoolDoctor});
        FixtureDatabase db(DbPath());
        // 先生 is the most frequent, 学校 and 写真 common.
        db.Sql("INSERT INTO priority (main_id, rank, tags) VALUES (4, 2, 'nf02'), (3, 50, 'P'), (5, 49, 'ichi1')");
    }

    // Many more words, so that the index takes many steps to build: every
    // one a noun with a written form, a reading and a gloss of its own.
    void AddFillerWords(int count)
    {
        FixtureDatabase db(DbPath());
        db.Sql("BEGIN");
        db.Sql(wxString::Format("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                                "INSERT INTO main (id) SELECT i FROM n",
                                99 + count));
        db.Sql(L"INSERT INTO kanji SELECT id, printf('語%d', id) FROM main WHERE id >= 100");
        db.Sql(L"INSERT INTO hirakata SELECT id, 'ご' || substr('あいうえおかきくけこ', id % 10 + 1, 1) FROM main "
               L"WHERE id >= 100");
        db.Sql("INSERT INTO english SELECT id, printf('filler word %d', id) FROM main WHERE id >= 100");
        db.Sql("INSERT INTO category SELECT id, '&n;' FROM main WHERE id >= 100");
        db.Sql("COMMIT");
    }

    bool PreparingIndex() const { return frame->Faces().search.PreparingIndex(); }

    // Runs the event loop until the index is built, for as long as a slow
    // (sanitizer) build may take.
    bool RunUntilIndexBuilt()
    {
        for (int round = 0; round < 6000 && PreparingIndex(); ++round) {
            Yield();
            wxMilliSleep(5);
        }
        return !PreparingIndex();
    }

    wxSearchCtrl* Field() const { return dynamic_cast<wxSearchCtrl*>(Control("ID_SEARCH")); }
    wxListCtrl* Results() const { return dynamic_cast<wxListCtrl*>(Control("ID_SEARCHRESULTS")); }

    void Key(int code, int modifiers = wxMOD_NONE)
    {
        keyboard.Char(code, modifiers);
        Yield();
    }

    void Type(const char* text)
    {
        keyboard.Text(text);
        Yield();
    }

    wxUIActionSimulator keyboard;
};

TEST_F(SearchGuiTest, CtrlFTypeEnterShowsTheCardRatingWorksAndEscapeReturnsToTheDeckAndCard)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    ASSERT_EQ(frame->DeckPosition(), 2);
    ASSERT_EQ(frame->CurrentWordId(), 4u);
    const wxString deckQuery = frame->DeckQuery();
    const wxString viewed = Label("ID_STATICTEXT6");

    Key('f', wxMOD_CONTROL);
    EXPECT_EQ(wxWindow::FindFocus(), Field());
    EXPECT_TRUE(search::SearchIndexIsReady(frame->Session().Database()));
    Type("gakkou");
    EXPECT_EQ(Field()->GetValue(), "gakkou");
    ASSERT_NE(Results(), nullptr);
    ASSERT_TRUE(Results()->IsShown());
    EXPECT_FALSE(Control("ID_HTMLWINDOW1")->IsShown());
    // Made with the first search, the list takes the card's place.
    EXPECT_EQ(Results()->GetContainingSizer(), Control("ID_HTMLWINDOW1")->GetContainingSizer());
    EXPECT_GT(Results()->GetSize().GetHeight(), 100);
    ASSERT_EQ(Results()->GetItemCount(), 2);
    EXPECT_EQ(Results()->GetItemText(0, 0), L"学校");
    EXPECT_EQ(Results()->GetItemText(0, 1), L"がっこう");
    EXPECT_EQ(Results()->GetItemText(0, 2), "school");
    EXPECT_EQ(Results()->GetItemText(1, 0), L"学校医");
    // Nothing was rated or stepped while typing.
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE frequency_id <> 0"), 0);
    EXPECT_EQ(frame->DeckPosition(), 2);

    Key(WXK_RETURN);
    ASSERT_TRUE((frame->Session().Mode() == StudyMode::searchResults));
    EXPECT_TRUE(Control("ID_HTMLWINDOW1")->IsShown());
    EXPECT_FALSE(Results()->IsShown());
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_TRUE(PageText().Contains(L"学校"));
    EXPECT_EQ(Label("ID_STATICTEXT1"), "1");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "2");

    // The results are a deck like any other: rate, step.
    Key('3');
    EXPECT_EQ(QueryInt(DbPath(), "SELECT frequency_id FROM main WHERE id = 3"), 3);
    Key(WXK_RIGHT);
    EXPECT_EQ(frame->CurrentWordId(), 6u);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "2");

    Key(WXK_ESCAPE);
    EXPECT_FALSE((frame->Session().Mode() == StudyMode::searchResults));
    EXPECT_EQ(frame->DeckQuery(), deckQuery);
    EXPECT_EQ(frame->DeckPosition(), 2);
    EXPECT_EQ(frame->CurrentWordId(), 4u);
    EXPECT_TRUE(PageText().Contains(L"先生"));
    EXPECT_EQ(Label("ID_STATICTEXT1"), "3");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "5");
    EXPECT_EQ(Label("ID_STATICTEXT6"), viewed);
    EXPECT_TRUE(Field()->GetValue().empty());
    // Back in the deck, the keys step and rate again.
    Key(WXK_RIGHT);
    EXPECT_EQ(frame->CurrentWordId(), 5u);
}

TEST_F(SearchGuiTest, ADoubleClickOpensAResultAndQuittingFromTheResultsKeepsTheDecksPlace)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Key(WXK_RIGHT);
    Key('f', wxMOD_CONTROL);
    Type("school");
    ASSERT_EQ(Results()->GetItemCount(), 2);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, Results()->GetId());
    activated.SetEventObject(Results());
    activated.m_itemIndex = 1;
    Results()->ProcessWindowEvent(activated);
    Yield();
    ASSERT_TRUE((frame->Session().Mode() == StudyMode::searchResults));
    EXPECT_EQ(frame->CurrentWordId(), 6u);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "2");

    Key('q', wxMOD_CONTROL);
    frame = nullptr;
    EXPECT_EQ(QueryInt(DbPath(), "SELECT quitstate FROM quitstate WHERE id = 2"), 1);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT quitstate FROM quitstate WHERE id = 4"), 3);
}

TEST_F(SearchGuiTest, UndoPutsADeletedWordBackIntoTheDeckItWasDeletedFromOnly)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    // Deleted in the results deck, taken back in the deck left: the word is
    // back in the word list, the deck left is as it was (it counts the word
    // all along, as a deck counts a word another program deleted).
    Key('f', wxMOD_CONTROL);
    Type("gakkou");
    Key(WXK_RETURN);
    ASSERT_EQ(frame->CurrentWordId(), 3u);
    Key(WXK_DELETE);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE id = 3"), 0);
    Key(WXK_ESCAPE);
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    EXPECT_EQ(frame->Session().Size(), 5);
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE id = 3"), 1);
    EXPECT_EQ(frame->Session().Size(), 5);
    EXPECT_EQ(frame->CurrentWordId(), 2u);

    // Deleted in the deck, taken back after a visit to the results: back
    // in the deck at its place.
    Key(WXK_DELETE);
    EXPECT_EQ(frame->Session().Size(), 4);
    Key('f', wxMOD_CONTROL);
    Type("sensei");
    Key(WXK_RETURN);
    ASSERT_TRUE((frame->Session().Mode() == StudyMode::searchResults));
    Key(WXK_ESCAPE);
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE id = 2"), 1);
    EXPECT_EQ(frame->Session().Size(), 5);
    EXPECT_EQ(frame->CurrentWordId(), 2u);
}

TEST_F(SearchGuiTest, EscapeWithOnlyTheListOpenShowsTheCardAgain)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Key('f', wxMOD_CONTROL);
    Type("1234 xyz");
    EXPECT_EQ(Field()->GetValue(), "1234 xyz");
    EXPECT_EQ(Results()->GetItemCount(), 0);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE frequency_id <> 0"), 0);
    Key(WXK_ESCAPE);
    EXPECT_FALSE(Results()->IsShown());
    EXPECT_TRUE(Control("ID_HTMLWINDOW1")->IsShown());
    EXPECT_EQ(frame->CurrentWordId(), 2u);
}

// A search that finds nothing says so, and offers the nearest spelling the
// index knows: Enter or a click takes it and searches for it.
TEST_F(SearchGuiTest, NoWordsFoundOffersTheNearestSpellingForEnterOrAClick)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Key('f', wxMOD_CONTROL);
    Type("teachr");
    ASSERT_NE(Results(), nullptr);
    EXPECT_EQ(Results()->GetItemCount(), 0);
    wxWindow* noWords = Control("ID_SEARCHNOWORDS");
    ASSERT_NE(noWords, nullptr);
    EXPECT_TRUE(noWords->IsShownOnScreen());
    EXPECT_EQ(Label("ID_SEARCHNOWORDSTEXT"), "No words found");
    auto* link = dynamic_cast<wxHyperlinkCtrl*>(Control("ID_SEARCHSUGGESTION"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsShownOnScreen());
    EXPECT_EQ(link->GetLabel(), "Did you mean teacher?");
    // Above the empty list, in the card's place.
    EXPECT_LT(noWords->GetScreenPosition().y, Results()->GetScreenPosition().y);

    Key(WXK_RETURN);
    EXPECT_EQ(Field()->GetValue(), "teacher");
    // Typing goes on after it, nothing selected.
    long from = 0;
    long to = 0;
    Field()->GetSelection(&from, &to);
    EXPECT_EQ(from, to);
    EXPECT_EQ(Field()->GetInsertionPoint(), 7);
    ASSERT_EQ(Results()->GetItemCount(), 1);
    EXPECT_EQ(Results()->GetItemText(0, 0), L"先生");
    EXPECT_FALSE(noWords->IsShown());
    EXPECT_FALSE((frame->Session().Mode() == StudyMode::searchResults)) << "Enter took the spelling, no card";

    // Nothing near enough: the message alone, and Enter does nothing.
    Field()->SelectAll();
    Type("qqqqq");
    EXPECT_TRUE(noWords->IsShownOnScreen());
    EXPECT_FALSE(link->IsShown());
    Key(WXK_RETURN);
    EXPECT_EQ(Field()->GetValue(), "qqqqq");

    // A click on the suggestion.
    Field()->SelectAll();
    Type("skhool");
    ASSERT_TRUE(link->IsShown());
    EXPECT_EQ(link->GetLabel(), "Did you mean school?");
    wxHyperlinkEvent clicked(link, link->GetId(), link->GetURL());
    link->ProcessWindowEvent(clicked);
    Yield();
    EXPECT_EQ(Field()->GetValue(), "school");
    EXPECT_EQ(Results()->GetItemCount(), 2);
    EXPECT_FALSE(noWords->IsShown());

    // Escape closes the message with the list.
    Field()->SelectAll();
    Type("skhool");
    ASSERT_TRUE(noWords->IsShown());
    Key(WXK_ESCAPE);
    EXPECT_FALSE(noWords->IsShown());
    EXPECT_TRUE(Control("ID_HTMLWINDOW1")->IsShown());
}

TEST_F(SearchGuiTest, CommonWordsOnlyAndByFrequencyNarrowAndOrderTheDeckAndAreKept)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Label("ID_STATICTEXT5"), "5");

    Tick("ID_COMMONONLY", true);
    EXPECT_EQ(Label("ID_STATICTEXT5"), "3");
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT value FROM setting WHERE name = 'deck.common_only'"), 1);

    Tick("ID_CHECKBOX1", true);
    Tick("ID_FREQUENCYORDER", true);
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Control("ID_CHECKBOX1"))->GetValue());
    EXPECT_EQ(frame->CurrentWordId(), 4u);
    Key(WXK_RIGHT);
    EXPECT_EQ(frame->CurrentWordId(), 5u);
    Key(WXK_RIGHT);
    EXPECT_EQ(frame->CurrentWordId(), 3u);

    // Kept across starts: the saved deck is built narrowed and ordered.
    CloseWindow();
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Ticked("ID_COMMONONLY"));
    EXPECT_TRUE(Ticked("ID_FREQUENCYORDER"));
    EXPECT_EQ(Label("ID_STATICTEXT5"), "3");

    // Both off: the deck described, its query text included.
    Tick("ID_COMMONONLY", false);
    Tick("ID_FREQUENCYORDER", false);
    EXPECT_EQ(Label("ID_STATICTEXT5"), "5");
    EXPECT_EQ(frame->DeckQuery(),
              "SELECT main_id FROM category WHERE category = '&n;' AND main_id NOT IN "
              "(SELECT main_id FROM category WHERE category != '&n;') ORDER BY main_id");
    EXPECT_EQ(frame->CurrentWordId(), 2u);
}

// The index cannot be built here (a view stands where its state table
// goes): one message, and the focus coming back to the field after it
// starts no second build; studying and quitting go on; Ctrl+F asks again.
TEST_F(SearchGuiTest, AFailedIndexBuildIsReportedOnceAndTriedAgainOnlyWhenAsked)
{
    WriteWords();
    FixtureDatabase(DbPath()).Sql("CREATE VIEW search_state AS SELECT 2 AS version, NULL AS max_word_id");
    ASSERT_NE(Open(), nullptr);
    ExpectMessage failed;
    wxTEST_DIALOG(
        {
            Key('f', wxMOD_CONTROL);
            for (int i = 0; i < 20; ++i)
                Yield();
        },
        failed);
    EXPECT_EQ(failed.shown, 1);
    // The focus coming back to the field, as it does when a real message
    // box closes, more rounds of the event loop, and typing bring no second
    // message (a second one would fail the test as unexpected).
    Control("ID_HTMLWINDOW1")->SetFocus();
    Yield();
    Field()->SetFocus();
    for (int i = 0; i < 20; ++i)
        Yield();
    Type("gak");
    EXPECT_FALSE(Field()->GetDescriptiveText().empty());

    Key(WXK_ESCAPE);
    const std::uint32_t before = frame->CurrentWordId();
    Click("ID_NEXT");
    EXPECT_NE(frame->CurrentWordId(), before) << "studying goes on";

    ExpectMessage again;
    wxTEST_DIALOG(
        {
            Key('f', wxMOD_CONTROL);
            for (int i = 0; i < 20; ++i)
                Yield();
        },
        again);
    EXPECT_EQ(again.shown, 1) << "Ctrl+F asks for the build again";
    CloseWindow();
}

// The search field and the result list lose the focus as the window goes:
// their handlers must not run on a half-destroyed window (the sanitizer
// build catches that).
TEST_F(SearchGuiTest, QuittingWithTheFocusInTheSearchFieldOrTheListIsClean)
{
    for (const bool inList : {false, true}) {
        SCOPED_TRACE(inList ? "list" : "field");
        WriteWords();
        ASSERT_NE(Open(), nullptr);
        Key('f', wxMOD_CONTROL);
        Type("gakkou");
        if (inList) {
            ASSERT_NE(Results(), nullptr);
            Results()->SetFocus();
            Yield();
        }
        Tool("tquit");
        frame = nullptr;
        Yield();
        wxRemoveFile(DbPath());
    }
}

// A file without the index, writable (built on a thread) or read-only
// (built in the window's temporary tables a step at a time): the window
// takes keys meanwhile, typed text stays in the field and Right steps the
// deck, the progress is shown beside the field, and what was typed is
// searched when the index is ready.
TEST_F(SearchGuiTest, TheIndexIsPreparedWhileTheWindowTakesKeysAndWhatWasTypedIsSearchedThen)
{
    for (const bool readOnlyFile : {false, true}) {
        SCOPED_TRACE(readOnlyFile ? "read-only file" : "writable file");
        WriteWords();
        AddFillerWords(60000);
        std::optional<ReadOnlyFile> readOnly;
        if (readOnlyFile) {
            readOnly.emplace(DbPath().utf8_string());
            if (!readOnly->Holds()) {
                readOnly.reset();
                wxRemoveFile(DbPath());
                GTEST_SKIP() << "the file cannot be made read-only here";
            }
            wxTEST_DIALOG(ASSERT_NE(Open(), nullptr), ExpectMessage({"read-only"}));
        }
        else
            ASSERT_NE(Open(), nullptr);
        ASSERT_FALSE(search::SearchIndexIsReady(frame->Session().Database()));

        Key('f', wxMOD_CONTROL);
        ASSERT_TRUE(RunUntil([this] { return PreparingIndex(); }));
        EXPECT_TRUE(Control("ID_SEARCHPREPARING")->IsShown());
        EXPECT_TRUE(Label("ID_SEARCHPREPARING").StartsWith("Preparing the search index..."));
        Type("gakkou");
        EXPECT_EQ(Field()->GetValue(), "gakkou");
        EXPECT_TRUE(Control("ID_HTMLWINDOW1")->IsShown()) << "no list yet: the card stays";
        // Escape gives the study keys back and leaves the text.
        Key(WXK_ESCAPE);
        EXPECT_EQ(Field()->GetValue(), "gakkou");
        const int position = frame->DeckPosition();
        Key(WXK_RIGHT);
        EXPECT_EQ(frame->DeckPosition(), position + 1);
        EXPECT_TRUE(PreparingIndex()) << "the keys came before the build ended";

        ASSERT_TRUE(RunUntilIndexBuilt());
        EXPECT_TRUE(search::SearchIndexIsReady(frame->Session().Database()));
        EXPECT_FALSE(Control("ID_SEARCHPREPARING")->IsShown());
        ASSERT_NE(Results(), nullptr);
        EXPECT_TRUE(Results()->IsShown());
        ASSERT_EQ(Results()->GetItemCount(), 2);
        EXPECT_EQ(Results()->GetItemText(0, 0), L"学校");
        EXPECT_EQ(Results()->GetItemText(1, 0), L"学校医");
        EXPECT_EQ(frame->DeckPosition(), position + 1);
        // The list took the card's place, and the keys go to the search.
        EXPECT_FALSE(Control("ID_HTMLWINDOW1")->IsShown());
        EXPECT_EQ(wxWindow::FindFocus(), Field());
        // The last step's words are in it too.
        Key('f', wxMOD_CONTROL);
        Type("60099");
        ASSERT_TRUE(RunUntil([this] { return Results()->GetItemCount() == 1; }));
        EXPECT_EQ(Results()->GetItemText(0, 0), L"語60099");
        EXPECT_EQ(Results()->GetItemText(0, 1), L"ごこ");
        CloseWindow();
        readOnly.reset();
        wxRemoveFile(DbPath());
    }
}

// Quitting half-way through the build stops its thread cleanly (the
// sanitizer build catches a thread left running); the file's index is left
// unfinished, which the next start does not take for one, and builds anew.
TEST_F(SearchGuiTest, QuittingDuringTheBuildLeavesNoIndexAndTheNextStartBuildsIt)
{
    WriteWords();
    AddFillerWords(60000);
    ASSERT_NE(Open(), nullptr);
    Key('f', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([this] { return PreparingIndex(); }));
    Tool("tquit");
    frame = nullptr;
    Yield();
    {
        WordDatabase db;
        db.Open(DbPath());
        EXPECT_FALSE(search::SearchIndexIsReady(db));
    }
    ASSERT_NE(Open(), nullptr);
    Key('f', wxMOD_CONTROL);
    Type("sensei");
    ASSERT_TRUE(RunUntilIndexBuilt());
    ASSERT_NE(Results(), nullptr);
    ASSERT_EQ(Results()->GetItemCount(), 1);
    EXPECT_EQ(Results()->GetItemText(0, 0), L"先生");
}

// make_sample_db builds the index as the importer does: the sample word
// list opens ready to search.
TEST_F(SearchGuiTest, TheSampleDatabaseComesWithItsIndex)
{
    CopySampleDatabase();
    {
        WordDatabase db;
        db.Open(DbPath());
        EXPECT_TRUE(search::SearchIndexIsReady(db));
    }
    ASSERT_NE(Open(), nullptr);
    Key('f', wxMOD_CONTROL);
    EXPECT_FALSE(PreparingIndex());
    Type("gakkou");
    ASSERT_NE(Results(), nullptr);
    ASSERT_GE(Results()->GetItemCount(), 1);
    EXPECT_EQ(Results()->GetItemText(0, 0), L"学校");
}

// The same failure on a file large enough for the build's thread: told
// from there, reported once, the window usable, tried again on Ctrl+F.
TEST_F(SearchGuiTest, AFailedBuildOnItsThreadIsReportedOnceAndTriedAgainOnlyWhenAsked)
{
    WriteWords();
    AddFillerWords(3000);
    FixtureDatabase(DbPath()).Sql("CREATE VIEW search_state AS SELECT 2 AS version, NULL AS max_word_id");
    ASSERT_NE(Open(), nullptr);
    ExpectMessage failed({"search_state"});
    wxTEST_DIALOG(
        {
            Key('f', wxMOD_CONTROL);
            RunUntil([&failed] { return failed.shown > 0; });
            for (int i = 0; i < 20; ++i)
                Yield();
        },
        failed);
    EXPECT_EQ(failed.shown, 1);
    EXPECT_FALSE(PreparingIndex());
    EXPECT_FALSE(Control("ID_SEARCHPREPARING")->IsShown());
    Field()->SetFocus();
    for (int i = 0; i < 20; ++i)
        Yield();
    Type("gak");
    EXPECT_EQ(Field()->GetDescriptiveText(), "The search index could not be prepared: press Enter to try again");

    Key(WXK_ESCAPE);
    const std::uint32_t before = frame->CurrentWordId();
    Key(WXK_RIGHT);
    EXPECT_NE(frame->CurrentWordId(), before) << "studying goes on";

    ExpectMessage again({"search_state"});
    wxTEST_DIALOG(
        {
            Key('f', wxMOD_CONTROL);
            RunUntil([&again] { return again.shown > 0; });
        },
        again);
    EXPECT_EQ(again.shown, 1) << "Ctrl+F asks for the build again";
    CloseWindow();
}

} // namespace

// A conjugated hit's mark ("食べる — from 食べなかった") is wider than the
// written column's first width: the column grows to show it whole, and the
// meaning column takes the rest of the list.
TEST_F(SearchGuiTest, TheWrittenColumnShowsAConjugatedHitsMarkWholeAndTheMeaningFillsTheList)
{
    const FixtureWord eat{7, {L"食べる"}, {L"たべる"}, {L"to eat"}, {L"&v1;"}};
    WriteDatabase({sign, school, eat});
    ASSERT_NE(Open(), nullptr);
    Key('f', wxMOD_CONTROL);
    Type("tabenakatta");
    ASSERT_NE(Results(), nullptr);
    ASSERT_GE(Results()->GetItemCount(), 1);
    const wxString mark = Results()->GetItemText(0, 0);
    ASSERT_TRUE(mark.StartsWith(L"食べる")) << mark;
    ASSERT_GT(mark.length(), 3u);
    EXPECT_GE(Results()->GetColumnWidth(0), Results()->GetTextExtent(mark).x);

    int columns = 0;
    for (int column = 0; column < Results()->GetColumnCount(); ++column)
        columns += Results()->GetColumnWidth(column);
    const int width = Results()->GetClientSize().x;
    EXPECT_LE(columns, width);
    EXPECT_GE(columns, width - Results()->FromDIP(40));
}
