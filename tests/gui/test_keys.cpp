// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's keys pressed for real: each goes through the X server
// (wxUIActionSimulator), GTK and the main window's accelerator table, as a
// key on a keyboard does, beside the tests that send the command a key
// stands for. The arrows step, the digits rate, Delete deletes, Ctrl+Z
// takes back, Ctrl+F lends the plain keys to the search field until Escape,
// and Space shows the answer in recall mode.
#include "GuiTest.h"

#include <wx/srchctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <set>

namespace {

using fixture::school;
using fixture::teacher;
using fixture::today;

class KeysTest : public GuiTest {
protected:
    // The X server sends keys to the window that has its input focus. With
    // no window manager under Xvfb nothing hands the focus over when a
    // window is shown; Raise asks the server for it directly (Open raises
    // the frame once; again here, in case another window has taken it
    // since). The card is where the focus is after start-up, and where the
    // learner's keys act.
    bool FocusCard()
    {
        wxWindow* card = Control("ID_HTMLWINDOW1");
        frame->Raise();
        card->SetFocus();
        return RunUntil([card] { return wxWindow::FindFocus() == card; });
    }

    void Press(int key, int modifiers = wxMOD_NONE)
    {
        keyboard.Char(key, modifiers);
        Yield();
    }

    int Rating(int id) const
    {
        return QueryInt(DbPath(), wxString::Format("SELECT frequency_id FROM main WHERE id = %d", id));
    }
    int Count(const wxString& query) const
    {
        return QueryInt(DbPath(), "SELECT count(*) FROM (" + query + ")");
    }
    static wxString Gloss(int word)
    {
        return word == school.id ? "school" : word == teacher.id ? "teacher" : "today";
    }
    // The word on display, comparable with a fixture word's id.
    int Shown() const { return static_cast<int>(frame->CurrentWordId()); }
    wxSearchCtrl* Field() const { return dynamic_cast<wxSearchCtrl*>(Control("ID_SEARCH")); }

    wxUIActionSimulator keyboard;
};

TEST_F(KeysTest, KeysRightAndLeftStepThroughTheDeckBothWaysRoundTheEnds)
{
    WriteDatabase({school, teacher, today});
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->DeckSize(), 3);
    ASSERT_EQ(Shown(), school.id);
    ASSERT_TRUE(FocusCard());
    // One after another: a key that stepped twice, or not at all, leaves
    // every later position wrong.
    const struct {
        int key;
        const char* name;
        int position;
        int word;
    } steps[] = {
        {WXK_RIGHT, "Right", 1, teacher.id}, {WXK_RIGHT, "Right", 2, today.id}, {WXK_RIGHT, "Right", 0, school.id},
        {WXK_LEFT, "Left", 2, today.id},     {WXK_LEFT, "Left", 1, teacher.id},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(wxString::Format("%s to position %d", step.name, step.position));
        Press(step.key);
        RunUntil([&] { return frame->DeckPosition() == step.position; });
        EXPECT_EQ(frame->DeckPosition(), step.position);
        EXPECT_EQ(Shown(), step.word);
        EXPECT_TRUE(PageText().Contains(Gloss(step.word))) << PageText();
    }
    EXPECT_EQ(frame->DeckSize(), 3);
    EXPECT_EQ(Count("SELECT id FROM main WHERE frequency_id <> 0"), 0) << "stepping rates nothing";
}

TEST_F(KeysTest, KeysEachDigitRatesTheWordOnDisplayAndOnlyIt)
{
    WriteDatabase({school, teacher, today}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Shown(), teacher.id);
    ASSERT_TRUE(FocusCard());
    // Each rating differs from the one before, so each press shows.
    for (const char digit : {'3', '1', '4', '2'}) {
        SCOPED_TRACE(wxString::Format("key %c", digit));
        const int rating = digit - '0';
        Press(digit);
        RunUntil([&] { return Rating(teacher.id) == rating; });
        EXPECT_EQ(Rating(teacher.id), rating);
        EXPECT_EQ(Rating(school.id), 0);
        EXPECT_EQ(Rating(today.id), 0);
        EXPECT_EQ(Shown(), teacher.id) << "a rating does not step";
        EXPECT_EQ(frame->DeckPosition(), 1);
    }
}

TEST_F(KeysTest, KeysDeleteDeletesTheWordOnDisplayAndCtrlZTakesBackTheDeletionThenTheRating)
{
    WriteDatabase({school, fixture::Rated(teacher, 1), today}, 0, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Shown(), teacher.id);
    ASSERT_TRUE(FocusCard());
    const wxString teacherInMain = wxString::Format("SELECT id FROM main WHERE id = %d", teacher.id);
    const wxString teacherDeleted = wxString::Format("SELECT main_id FROM deleted_word WHERE main_id = %d", teacher.id);

    Press('4');
    RunUntil([&] { return Rating(teacher.id) == 4; });
    ASSERT_EQ(Rating(teacher.id), 4);

    Press(WXK_DELETE);
    RunUntil([&] { return Count(teacherInMain) == 0; });
    EXPECT_EQ(Count(teacherInMain), 0);
    EXPECT_EQ(Count(teacherDeleted), 1);
    EXPECT_EQ(Count("SELECT id FROM main"), 2) << "only the word on display";
    EXPECT_EQ(Shown(), today.id) << "the word that followed takes its place";
    EXPECT_EQ(frame->DeckSize(), 2);

    // The last change first: the deletion, with the rating the word had.
    Press('z', wxMOD_CONTROL);
    RunUntil([&] { return Count(teacherInMain) == 1; });
    EXPECT_EQ(Count(teacherInMain), 1);
    EXPECT_EQ(Count(teacherDeleted), 0);
    EXPECT_EQ(Rating(teacher.id), 4);
    EXPECT_EQ(Shown(), teacher.id);
    EXPECT_EQ(frame->DeckPosition(), 1);
    EXPECT_EQ(frame->DeckSize(), 3);

    // Then the rating, back to the one before it rather than to none.
    Press('z', wxMOD_CONTROL);
    RunUntil([&] { return Rating(teacher.id) == 1; });
    EXPECT_EQ(Rating(teacher.id), 1);
    EXPECT_EQ(Count(teacherInMain), 1);
    EXPECT_EQ(Shown(), teacher.id);
}

TEST_F(KeysTest, KeysCtrlFLendsThePlainKeysToTheSearchFieldAndEscapeGivesThemBackToTheCard)
{
    WriteDatabase({school, teacher, today});
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Shown(), school.id);
    ASSERT_TRUE(FocusCard());

    Press('f', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([this] { return wxWindow::FindFocus() == Field(); }))
        << "the focus stayed on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : "nothing");
    // Every one of these is a key of the card outside the field; in it,
    // each edits the text (Left moves the cursor back over the 1).
    const struct {
        int key;
        const char* name;
        const char* text;
    } typed[] = {
        {'3', "3", "3"},       {'1', "1", "31"},  {WXK_LEFT, "Left", "31"},   {WXK_DELETE, "Delete", "3"},
        {' ', "Space", "3 "},  {'4', "4", "3 4"}, {WXK_RIGHT, "Right", "3 4"}, {'2', "2", "3 42"},
    };
    for (const auto& key : typed) {
        SCOPED_TRACE(key.name);
        Press(key.key);
        RunUntil([&] { return Field()->GetValue() == key.text; });
        EXPECT_EQ(Field()->GetValue(), key.text);
        EXPECT_EQ(wxWindow::FindFocus(), Field());
    }
    EXPECT_EQ(Count("SELECT id FROM main WHERE frequency_id <> 0"), 0) << "no word was rated";
    EXPECT_EQ(Count("SELECT id FROM main"), 3) << "no word was deleted";
    EXPECT_EQ(frame->DeckPosition(), 0) << "the deck did not step";
    EXPECT_EQ(Shown(), school.id);

    Press(WXK_ESCAPE);
    wxWindow* card = Control("ID_HTMLWINDOW1");
    ASSERT_TRUE(RunUntil([card] { return wxWindow::FindFocus() == card; })) << "Escape left the focus in the field";
    EXPECT_TRUE(Field()->GetValue().empty());
    EXPECT_TRUE(card->IsShown());
    EXPECT_EQ(Shown(), school.id);
    EXPECT_EQ(frame->DeckPosition(), 0);

    // The card's keys are back.
    Press('2');
    RunUntil([&] { return Rating(school.id) == 2; });
    EXPECT_EQ(Rating(school.id), 2);
    Press(WXK_RIGHT);
    RunUntil([&] { return frame->DeckPosition() == 1; });
    EXPECT_EQ(Shown(), teacher.id);
    EXPECT_TRUE(Field()->GetValue().empty()) << "typed into the field after all";
}

// With nothing typed there is no list to leave, yet Escape must still give
// the focus back to the card: else the field keeps the plain keys and the
// next digit is typed into it instead of rating the word.
TEST_F(KeysTest, EscapeRightAfterCtrlFGivesThePlainKeysBackToTheCard)
{
    WriteDatabase({school, teacher, today});
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(FocusCard());
    Press('f', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([this] { return wxWindow::FindFocus() == Field(); }));

    Press(WXK_ESCAPE);
    wxWindow* card = Control("ID_HTMLWINDOW1");
    EXPECT_TRUE(RunUntil([card] { return wxWindow::FindFocus() == card; })) << "Escape left the focus in the field";
    Press('2');
    RunUntil([&] { return Rating(school.id) == 2; });
    EXPECT_EQ(Rating(school.id), 2);
    EXPECT_TRUE(Field()->GetValue().empty()) << Field()->GetValue();
}

TEST_F(KeysTest, KeysSpaceEnterAndKeypadEnterEachShowTheAnswerInRecallMode)
{
    WriteDatabase({school, teacher, today});
    ASSERT_NE(Open(), nullptr);
    Tick("ID_HIDEANSWER", true);
    ASSERT_TRUE(FocusCard());
    const struct {
        int key;
        const char* name;
    } reveals[] = {{WXK_SPACE, "Space"}, {WXK_RETURN, "Enter"}, {WXK_NUMPAD_ENTER, "keypad Enter"}};
    for (const auto& reveal : reveals) {
        SCOPED_TRACE(reveal.name);
        // Each time a new word, asked with its written form only.
        const int position = (frame->DeckPosition() + 1) % 3;
        Press(WXK_RIGHT);
        RunUntil([&] { return frame->DeckPosition() == position; });
        ASSERT_EQ(frame->DeckPosition(), position);
        const wxString gloss = Gloss(Shown());
        EXPECT_FALSE(PageText().Contains(gloss)) << PageText();

        Press(reveal.key);
        RunUntil([&] { return PageText().Contains(gloss); });
        EXPECT_TRUE(PageText().Contains(gloss)) << PageText();
        EXPECT_EQ(frame->DeckPosition(), position) << "showing the answer does not step";
        EXPECT_FALSE(Control("ID_SHOWANSWER")->IsEnabled());
    }
}

// Tab and Shift+Tab go round every control of the window, the tool bar's
// tools too: from the card, Tab visits every tool that can be used and
// comes back to the card, and so does Shift+Tab the other way.
TEST_F(KeysTest, TabAndShiftTabVisitEveryToolAndComeBackToTheCard)
{
    WriteDatabase({school, teacher, today});
    ASSERT_NE(Open(), nullptr);
    auto* window = GTK_WINDOW(frame->GetHandle());
    wxToolBar* tools = frame->GetToolBar();
    auto* toolBar = static_cast<GtkWidget*>(tools->GetHandle());
    std::size_t usableTools = 0;
    for (std::size_t i = 0; i < tools->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        // The search field at the bar's end is visited as the tools are.
        usableTools += (tool->IsButton() && tool->IsEnabled()) || tool->IsControl() ? 1 : 0;
    }
    ASSERT_GE(usableTools, 10u);
    wxWindow* card = Control("ID_HTMLWINDOW1");
    for (const int modifiers : {wxMOD_NONE, wxMOD_SHIFT}) {
        SCOPED_TRACE(modifiers == wxMOD_NONE ? "Tab" : "Shift+Tab");
        ASSERT_TRUE(FocusCard());
        // The GTK widgets that had the focus in the tool bar: the tools
        // are no wx windows of their own.
        std::set<GtkWidget*> toolsVisited;
        bool backAtCard = false;
        // More presses than the window has controls.
        for (int press = 0; press < 60 && !backAtCard; ++press) {
            GtkWidget* before = gtk_window_get_focus(window);
            Press(WXK_TAB, modifiers);
            if (!RunUntil([&] { return gtk_window_get_focus(window) != before; }))
                break; // the focus is stuck
            GtkWidget* focus = gtk_window_get_focus(window);
            if (focus != nullptr && gtk_widget_is_ancestor(focus, toolBar))
                toolsVisited.insert(focus);
            backAtCard = wxWindow::FindFocus() == card;
        }
        EXPECT_EQ(toolsVisited.size(), usableTools);
        EXPECT_TRUE(backAtCard);
    }
}

} // namespace
