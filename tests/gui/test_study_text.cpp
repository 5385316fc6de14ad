// SPDX-License-Identifier: GPL-3.0-or-later
// "Study a text" on the real main window: Ctrl+T opens the dialog from
// studyText.xrc, a text put in lists its words (counts, the word under
// review marked), Enter studies them as a deck where Right steps, a rating
// lands on the word shown and Escape goes back to the deck left; Japanese
// text pasted into the search field opens the dialog with it, a conjugated
// query's dictionary form is marked in the results.
#include "GuiTest.h"

#include "faces/StudyTextFace.h"
#include "mainwindow/StudyFaces.h"

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

// From /usr/share/edict/edict.
const FixtureWord me{2, {L"私"}, {L"わたし"}, {L"I"}, {L"&pn;"}};
const FixtureWord school{3, {L"学校"}, {L"がっこう"}, {L"school"}, {L"&n;"}};
const FixtureWord japanese{4, {L"日本語"}, {L"にほんご"}, {L"Japanese (language)"}, {L"&n;"}};
const FixtureWord study{5, {L"勉強"}, {L"べんきょう"}, {L"study"}, {L"&n;", L"&vs;"}};
const FixtureWord todo{6, {L"為る"}, {L"する"}, {L"to do"}, {L"&vs-i;"}};
const FixtureWord fun{7, {L"楽しい"}, {L"たのしい"}, {L"enjoyable"}, {L"&adj-i;"}};
const FixtureWord eat{8, {L"食べる"}, {L"たべる"}, {L"to eat"}, {L"&v1;", L"&vt;"}};

const wchar_t* const shortText = L"私は学校で日本語を勉強した。学校は楽しい。";

class StudyTextGuiTest : public GuiTest {
protected:
    void WriteWords()
    {
        WriteDatabase({me, school, japanese, study, todo, fun, eat});
        FixtureDatabase db(DbPath());
        // 学校 is under review.
        db.Sql("INSERT INTO memory_state (main_id, stability, difficulty, due, last_review) VALUES (3, 2, 5, 0, 0)");
    }

    StudyTextFace& Face() { return frame->Faces().studyText; }
    wxDialog* Dialog() { return Face().Dialog(); }
    wxTextCtrl* Input() { return XRCCTRL(*Dialog(), "ID_STUDYTEXT_INPUT", wxTextCtrl); }
    wxListCtrl* Words() { return XRCCTRL(*Dialog(), "ID_STUDYTEXT_WORDS", wxListCtrl); }
    wxSearchCtrl* Field() const { return dynamic_cast<wxSearchCtrl*>(Control("ID_SEARCH")); }

    void Key(int code, int modifiers = wxMOD_NONE)
    {
        keyboard.Char(code, modifiers);
        Yield();
    }

    wxUIActionSimulator keyboard;
};

TEST_F(StudyTextGuiTest, CtrlTAndATextListItsWordsAndEnterStudiesThemAsADeck)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Key(WXK_RIGHT);
    const Deck::WordId left = frame->CurrentWordId();
    const wxString deckQuery = frame->DeckQuery();

    Key('t', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([this] { return Dialog() != nullptr && Dialog()->IsShown(); }));
    EXPECT_EQ(Dialog()->GetTitle(), "Study a text");
    // As a paste puts it in.
    Input()->WriteText(shortText);
    Yield();

    wxListCtrl* words = Words();
    const std::vector<std::vector<wxString>> expected = {
        {L"私", L"わたし", "I", "1", ""},
        {L"学校", L"がっこう", "school", "2", "under review"},
        {L"日本語", L"にほんご", "Japanese (language)", "1", ""},
        {L"勉強", L"べんきょう", "study", "1", ""},
        {L"為る", L"する", "to do", "1", ""},
        {L"楽しい", L"たのしい", "enjoyable", "1", ""},
    };
    ASSERT_EQ(words->GetItemCount(), static_cast<int>(expected.size()));
    for (size_t row = 0; row < expected.size(); ++row)
        for (size_t column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(words->GetItemText(static_cast<long>(row), static_cast<int>(column)), expected[row][column])
                << row << ", " << column;
    EXPECT_EQ(dynamic_cast<wxStaticText*>(Dialog()->FindWindow(XRCID("ID_STUDYTEXT_SUMMARY")))->GetLabel(),
              "6 words, 1 of them under review");

    words->SetFocus();
    Key(WXK_RETURN);
    ASSERT_TRUE(RunUntil([this] { return frame->Session().Mode() == StudyMode::searchResults; }));
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(frame->CurrentWordId(), 2u);
    EXPECT_TRUE(PageText().Contains(L"私"));
    EXPECT_EQ(Label("ID_STATICTEXT1"), "1");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "6");
    EXPECT_TRUE(Control("ID_SEARCHDECKLABEL")->IsShown());
    EXPECT_EQ(Label("ID_SEARCHDECKLABEL"), "Studying the words of a text (Escape goes back)");

    // A deck like any other: step, rate, take the rating back.
    Key(WXK_RIGHT);
    EXPECT_EQ(frame->CurrentWordId(), 3u);
    Key('3');
    EXPECT_EQ(QueryInt(DbPath(), "SELECT frequency_id FROM main WHERE id = 3"), 3);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE frequency_id <> 0"), 1);
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT frequency_id FROM main WHERE id = 3"), 0);

    Key(WXK_ESCAPE);
    EXPECT_FALSE((frame->Session().Mode() == StudyMode::searchResults));
    EXPECT_EQ(frame->DeckQuery(), deckQuery);
    EXPECT_EQ(frame->CurrentWordId(), left);
    EXPECT_FALSE(Control("ID_SEARCHDECKLABEL")->IsShown());
    // The search results say so again.
    Key('f', wxMOD_CONTROL);
    Field()->SetValue(L"学校");
    Yield();
    Key(WXK_RETURN);
    ASSERT_TRUE(RunUntil([this] { return frame->Session().Mode() == StudyMode::searchResults; }));
    EXPECT_EQ(Label("ID_SEARCHDECKLABEL"), "Studying the search results (Escape goes back)");
}

TEST_F(StudyTextGuiTest, TheToolOpensTheDialogAndEnterInTheListStudiesFromTheWordSelected)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Tool("tstudytext");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsShown());
    Input()->SetValue(shortText);
    Yield();
    ASSERT_EQ(Words()->GetItemCount(), 6);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, Words()->GetId());
    activated.SetEventObject(Words());
    activated.m_itemIndex = 3;
    Words()->ProcessWindowEvent(activated);
    Yield();
    ASSERT_TRUE((frame->Session().Mode() == StudyMode::searchResults));
    EXPECT_EQ(frame->CurrentWordId(), 5u);
    EXPECT_EQ(Label("ID_STATICTEXT1"), "4");
    // Opened again, the dialog still has the text and its words.
    Tool("tstudytext");
    EXPECT_EQ(Input()->GetValue(), shortText);
    EXPECT_EQ(Words()->GetItemCount(), 6);
    Dialog()->Close();
    Yield();
    EXPECT_FALSE(Dialog()->IsShown());
}

TEST_F(StudyTextGuiTest, ATextPastedIntoTheSearchFieldOpensTheDialogWithIt)
{
    WriteWords();
    ASSERT_NE(Open(), nullptr);
    Key('f', wxMOD_CONTROL);
    Field()->SetValue(shortText);
    ASSERT_TRUE(RunUntil([this] { return Dialog() != nullptr && Dialog()->IsShown(); }));
    EXPECT_TRUE(Field()->GetValue().empty());
    EXPECT_EQ(Input()->GetValue(), shortText);
    EXPECT_EQ(Words()->GetItemCount(), 6);
    // A word, even a conjugated one, is still a query.
    Dialog()->Hide();
    Field()->SetFocus();
    Field()->SetValue(L"食べました");
    Yield();
    EXPECT_FALSE(Dialog()->IsShown());
    auto* results = dynamic_cast<wxListCtrl*>(Control("ID_SEARCHRESULTS"));
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->GetItemCount(), 1);
    EXPECT_EQ(results->GetItemText(0, 0), L"食べる \u2014 from 食べました");
    EXPECT_EQ(results->GetItemText(0, 1), L"たべる");
}

// The words cannot be looked up here (a view stands where the search
// index's state table goes, so the index cannot be built): one message,
// the dialog says so, further changes of the text bring no second message;
// opened again once the file is mended, the dialog finds the words.
TEST_F(StudyTextGuiTest, AFaultIsReportedOnceAndTheDialogTriesAgainWhenOpenedAgain)
{
    WriteWords();
    FixtureDatabase(DbPath()).Sql("CREATE VIEW search_state AS SELECT 2 AS version, NULL AS max_word_id");
    ASSERT_NE(Open(), nullptr);
    Tool("tstudytext");
    ASSERT_NE(Dialog(), nullptr);
    ExpectMessage failed;
    wxTEST_DIALOG(
        {
            Input()->WriteText(shortText);
            Yield();
        },
        failed);
    EXPECT_EQ(failed.shown, 1);
    EXPECT_EQ(Words()->GetItemCount(), 0);
    auto* summary = dynamic_cast<wxStaticText*>(Dialog()->FindWindow(XRCID("ID_STUDYTEXT_SUMMARY")));
    EXPECT_TRUE(summary->GetLabel().Contains("could not be looked up"));
    // A second message would fail the test as unexpected.
    Input()->WriteText(L"学校");
    Yield();
    EXPECT_EQ(Words()->GetItemCount(), 0);

    Dialog()->Close();
    FixtureDatabase(DbPath()).Sql("DROP VIEW search_state");
    Tool("tstudytext");
    Yield();
    EXPECT_EQ(Words()->GetItemCount(), 6);
    EXPECT_EQ(summary->GetLabel(), "6 words, 1 of them under review");
}

} // namespace
