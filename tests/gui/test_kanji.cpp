// SPDX-License-Identifier: GPL-3.0-or-later
// The kanji on the real main window, with the kanji of a small KANJIDIC2
// (tests/import/fixtures/kanjidic2_small.xml) imported into the test's
// word database: "Show kanji" adds a line per kanji below the card and,
// cleared, leaves the described card byte for byte; a kanji clicked (or
// Ctrl+K) opens its window with the details and its words, which Enter
// studies; "Kanji up to" narrows the deck.
#include "GuiTest.h"

#include "deck/CardPage.h"
#include "faces/KanjiFace.h"
#include "mainwindow/StudyFaces.h"
#include "tools/import/KanjiTables.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontenum.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

// From /usr/share/edict/edict.
const FixtureWord post{2, {L"郵便"}, {L"ゆうびん"}, {L"mail service"}, {L"&n;"}};
const FixtureWord handy{3, {L"便利"}, {L"べんり"}, {L"convenient"}, {L"&adj-na;", L"&n;"}};
const FixtureWord above{4, {L"上"}, {L"うえ"}, {L"above"}, {L"&n;"}};
const FixtureWord letter{5, {L"便り"}, {L"たより"}, {L"news"}, {L"&n;"}};
const FixtureWord kanaNoun{6, {}, {L"ポスト"}, {L"postbox"}, {L"&n;"}};
const FixtureWord breath{7, {L"丂"}, {L"こう"}, {L"breath"}, {L"&n;"}};

class KanjiGuiTest : public GuiTest {
protected:
    void WriteWords()
    {
        WriteDatabase({post, handy, above, letter, kanaNoun, breath});
        {
            FixtureDatabase db(DbPath());
            // The order the kanji window lists 便's words in.
            db.Sql("INSERT INTO word_rank (main_id, rank) VALUES (3, 1), (5, 2), (2, 3), (4, 4), (6, 5), (7, 6)");
        }
        const dictimport::SqliteConnection db =
            dictimport::OpenSqlite(DbPath().ToStdString(), SQLITE_OPEN_READWRITE);
        dictimport::WriteKanjiTables(
            db.get(), dictimport::ReadKanjidic(std::string(VOKABO_SOURCE_DIR) + "/tests/import/fixtures/kanjidic2_small.xml"));
    }

    KanjiFace& Face() { return frame->Faces().kanji; }
    wxHtmlWindow* Page() const { return dynamic_cast<wxHtmlWindow*>(Control("ID_HTMLWINDOW1")); }
    // The HTML the page was last given.
    wxString PageSource() const { return *Page()->GetParser()->GetSource(); }
    void ShowWord(Deck::WordId id)
    {
        for (int i = 0; i < frame->Session().Size(); ++i) {
            frame->ShowView(frame->Session().MoveTo(i, CountView::no, OpenExampleSearch::no));
            if (frame->Session().WordOnDisplay() == id)
                return;
        }
        ADD_FAILURE() << "word " << id << " is not in the deck";
    }
    // The deck's words in order, by the fixtures' ids.
    std::vector<int> DeckIds()
    {
        std::vector<int> ids;
        for (int i = 0; i < frame->Session().Size(); ++i) {
            frame->Session().MoveTo(i, CountView::no, OpenExampleSearch::no);
            ids.push_back(static_cast<int>(*frame->Session().WordOnDisplay()));
        }
        return ids;
    }
    void PickLimit(const wxString& label) { PickChoice("ID_KANJILIMIT", label); }
};

TEST_F(KanjiGuiTest, ShowKanjiAddsALinePerKanjiBelowTheCardAndClearedLeavesTheCardByteForByte)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    PickCategory(commonNounLabel);
    ShowWord(post.id);
    const wxString described = PageSource();
    // The described card as deck/CardPage makes it for the word's rows.
    EXPECT_EQ(described, CardPageText(CardContent{post.writtenForms, post.readings, post.glosses}, nullptr));

    Tick("ID_SHOWKANJI", true);
    const wxString withKanji = PageSource();
    ASSERT_TRUE(withKanji.StartsWith(described)) << withKanji;
    const wxString text = PageText();
    // KANJIDIC2's own figures for the two kanji, in the word's order.
    const wxString postLine = L"mail, stagecoach stop; ユウ; 11 strokes, grade 6, JLPT level 2, frequency 917";
    const wxString convenienceLine = L"convenience, facility, excrement, feces, letter, chance; ベン\u3001ビン; "
                                     L"たよ.り; 9 strokes, grade 4, JLPT level 3, frequency 729";
    EXPECT_NE(text.Find(postLine), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(convenienceLine), wxNOT_FOUND) << text;
    EXPECT_LT(text.Find(postLine), text.Find(convenienceLine));
    EXPECT_LT(text.Find("mail service"), text.Find(postLine));

    // A word of one kanji shown twice in the form would still get one line;
    // a kana word none: its card is the described one.
    ShowWord(kanaNoun.id);
    EXPECT_EQ(PageSource(), CardPageText(CardContent{{}, kanaNoun.readings, kanaNoun.glosses}, nullptr));

    ShowWord(post.id);
    Tick("ID_SHOWKANJI", false);
    EXPECT_EQ(PageSource(), described);
    Tick("ID_SHOWKANJI", true);
    CloseWindow();

    // Kept across starts.
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Ticked("ID_SHOWKANJI"));
}

TEST_F(KanjiGuiTest, InRecallModeTheKanjiLinesComeWithTheAnswer)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Tick("ID_SHOWKANJI", true);
    Tick("ID_HIDEANSWER", true);
    PickCategory(commonNounLabel);
    ShowWord(post.id);
    const wxString line = L"mail, stagecoach stop; ユウ";
    EXPECT_EQ(PageText().Find(line), wxNOT_FOUND) << PageText();
    EXPECT_EQ(PageSource().Find("kanji:37109"), wxNOT_FOUND);
    Click("ID_SHOWANSWER");
    EXPECT_NE(PageText().Find(line), wxNOT_FOUND) << PageText();
}

TEST_F(KanjiGuiTest, AKanjiClickedOpensItsWindowWithDetailsAndWordsThatEnterStudies)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Tick("ID_SHOWKANJI", true);
    PickCategory(commonNounLabel);
    ShowWord(post.id);
    // The second kanji's link, as a click on it sends.
    wxHtmlLinkEvent click(Page()->GetId(), wxHtmlLinkInfo("kanji:20415"));
    click.SetEventObject(Page());
    Page()->ProcessWindowEvent(click);
    Yield();
    KanjiWindow* window = Face().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetTitle(), L"Kanji: 便");
    EXPECT_EQ(window->DetailsText(), wxString(L"便\n"
                                              L"Meanings: convenience, facility, excrement, feces, letter, chance\n"
                                              L"On: ベン\u3001ビン\n"
                                              L"Kun: たよ.り\n"
                                              L"9 strokes, grade 4, JLPT level 3, frequency 729\n"
                                              L"Radical 9"));
    // Most frequent first, by the rank; 郵便 holds it too.
    const wxListBox& words = window->Words();
    ASSERT_EQ(words.GetCount(), 3u);
    EXPECT_EQ(words.GetString(0), L"便利 [べんり]  convenient");
    EXPECT_EQ(words.GetString(1), L"便り [たより]  news");
    EXPECT_EQ(words.GetString(2), L"郵便 [ゆうびん]  mail service");
    // This machine has the stroke-order font or says why it is not drawn.
    if (wxFontEnumerator::IsValidFacename(strokeOrderFontName)) {
        EXPECT_TRUE(window->Drawn().IsShown());
        EXPECT_EQ(window->Drawn().GetLabel(), L"便");
    } else {
        EXPECT_NE(window->FontNote().Find("fonts-kanjistrokeorders"), wxNOT_FOUND) << window->FontNote();
    }

    // Enter in the list studies the words as a deck.
    window->Raise();
    const_cast<wxListBox&>(words).SetFocus();
    Yield();
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_RETURN);
    ASSERT_TRUE(RunUntil([this] { return frame->Session().Mode() == StudyMode::searchResults; }));
    EXPECT_EQ(frame->Session().Size(), 3);
    EXPECT_EQ(frame->Session().WordOnDisplay(), handy.id);

    // Ctrl+K opens the window of the card's first kanji.
    wxCommandEvent key(wxEVT_MENU, XRCID("key_kanji_window"));
    frame->ProcessWindowEvent(key);
    Yield();
    EXPECT_EQ(Face().Window()->GetTitle(), L"Kanji: 便");
}

TEST_F(KanjiGuiTest, KanjiUpToAGradeNarrowsTheNounDeckKeepingKanaWordsAndIsKept)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    PickCategory(commonNounLabel);
    const std::vector<int> all = DeckIds();
    // 便利 has a code beside the noun's: not in the noun deck.
    ASSERT_EQ(all.size(), 5u);
    struct Case {
        const char* label;
        std::vector<int> kept;
    };
    // 郵 grade 6 level 2, 便 grade 4 level 3, 上 grade 1 level 4, 利 not in
    // the fixture, 丂 no grade or level; ポスト kana alone.
    const Case cases[] = {
        {"Kanji up to grade 1", {above.id, kanaNoun.id}},
        {"Kanji up to grade 4", {above.id, letter.id, kanaNoun.id}},
        {"Kanji up to grade 6", {post.id, above.id, letter.id, kanaNoun.id}},
        {"Kanji up to level 3", {above.id, letter.id, kanaNoun.id}},
        {"Any kanji", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PickLimit(c.label);
        EXPECT_EQ(Label("ID_STATICTEXT5"), wxString::Format("%zu", c.kept.size()));
        EXPECT_EQ(DeckIds(), c.kept);
    }
    PickLimit("Kanji up to grade 4");
    CloseWindow();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(dynamic_cast<wxChoice*>(Control("ID_KANJILIMIT"))->GetStringSelection(), "Kanji up to grade 4");
    PickCategory(commonNounLabel);
    EXPECT_EQ(DeckIds(), (std::vector<int>{above.id, letter.id, kanaNoun.id}));
}

TEST_F(KanjiGuiTest, AQueryOfOneKanjiShowsItsEntryFirstThenTheWordsAndEnterOpensItsWindow)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    auto* field = dynamic_cast<wxSearchCtrl*>(Control("ID_SEARCH"));
    field->SetFocus();
    field->SetValue(L"便");
    Yield();
    auto* results = dynamic_cast<wxListCtrl*>(Control("ID_SEARCHRESULTS"));
    ASSERT_NE(results, nullptr);
    const std::vector<search::SearchHit>& hits = frame->Faces().search.Hits();
    ASSERT_FALSE(hits.empty());
    ASSERT_EQ(results->GetItemCount(), static_cast<int>(hits.size()) + 1);
    EXPECT_EQ(results->GetItemText(0, 0), L"便");
    EXPECT_EQ(results->GetItemText(0, 1), L"ベン\u3001ビン\u3001たよ.り");
    EXPECT_EQ(results->GetItemText(0, 2), "Kanji: convenience, facility, excrement, feces, letter, chance");
    for (int row = 1; row < results->GetItemCount(); ++row)
        EXPECT_EQ(results->GetItemText(row, 0), hits[static_cast<std::size_t>(row - 1)].writtenForm);

    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_RETURN);
    ASSERT_TRUE(RunUntil([this] { return Face().Window() != nullptr; }));
    EXPECT_EQ(Face().Window()->GetTitle(), L"Kanji: 便");
    EXPECT_NE(frame->Session().Mode(), StudyMode::searchResults);

    // Two kanji, or a kanji the file lacks, are a search like any other.
    for (const wchar_t* query : {L"郵便", L"利"}) {
        field->SetValue(query);
        Yield();
        EXPECT_FALSE(frame->Faces().search.Lead().has_value()) << wxString(query);
        EXPECT_EQ(results->GetItemCount(), static_cast<int>(frame->Faces().search.Hits().size()));
    }
}

} // namespace
