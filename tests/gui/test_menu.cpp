// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: every item sends a command that the window handles, every
// key of the window's KeyTable has an item that shows it, the Study menu's
// settings act as their check boxes did, and with those settings as they
// start the described controls stand where the described layout alone
// puts them.
#include "GuiTest.h"

#include "ui/KeyTable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using fixture::school;
using fixture::teacher;
using fixture::today;

// The described controls (the layout file's names the program requires,
// and the labels beside them).
const char* const describedControls[] = {
    "ID_STATICTEXT2", "ID_CHOICE1",     "ID_STATICTEXT3", "ID_CHOICE3", "ID_CHECKBOX1",   "ID_CHECKBOX3",
    "ID_CHECKBOX2",   "ID_HTMLWINDOW1", "ID_PREVIOUS",    "ID_NEXT",    "ID_STATICTEXT1", "ID_STATICTEXT4",
    "ID_STATICTEXT5", "ID_STATICTEXT7", "ID_BUTTON1",     "ID_BUTTON2", "ID_BUTTON3",     "ID_BUTTON4",
    "ID_BUTTON5",     "ID_STATICTEXT6",
};

// Each item of the bar, with the menu it is in.
struct Item {
    wxMenu* menu;
    wxMenuItem* item;
};

std::vector<Item> ItemsOf(wxMenuBar& bar)
{
    std::vector<Item> items;
    for (size_t n = 0; n < bar.GetMenuCount(); ++n) {
        for (wxMenuItem* item : bar.GetMenu(n)->GetMenuItems()) {
            if (!item->IsSeparator())
                items.push_back({bar.GetMenu(n), item});
        }
    }
    return items;
}

// The key an item shows after its "\t", as the table would hold it.
std::string KeyText(int flags, int keyCode)
{
    wxAcceleratorEntry entry(flags, keyCode);
    return entry.ToRawString().Upper().ToStdString();
}

// Every dialog a command opens is cancelled and counted: the test asks only
// whether someone handles the command.
class CancelEveryDialog : public wxModalDialogHook {
public:
    int shown = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class MenuTest : public GuiTest {
protected:
    wxMenuBar& Bar() const { return *frame->GetMenuBar(); }

    // A popup menu runs a loop of its own until it closes: once it is up,
    // answer runs with it (after the popup has been laid out), and whatever
    // answer leaves open is closed.
    void OnPopup(std::function<void(wxMenu&)> answer)
    {
        frame->Bind(wxEVT_MENU_OPEN, [this, answer](wxMenuEvent& event) {
            event.Skip();
            wxMenu* popup = event.GetMenu();
            if (!event.IsPopup() || popup == nullptr)
                return;
            ++popupsShown;
            frame->CallAfter([popup, answer] {
                answer(*popup);
                gtk_menu_shell_deactivate(GTK_MENU_SHELL(popup->m_menu));
            });
        });
    }
    // Chooses an item of an open popup as a click does.
    static void Choose(wxMenu& popup, int id)
    {
        wxMenuItem* item = popup.FindItem(id);
        ASSERT_NE(item, nullptr);
        gtk_menu_shell_activate_item(GTK_MENU_SHELL(popup.m_menu), item->GetMenuItem(), TRUE);
    }

    int popupsShown = 0;
};

TEST_F(MenuTest, FourMenusWithMnemonicsAndTheToolBarStays)
{
    WriteDatabase({school});
    ASSERT_TRUE(Open());
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    std::vector<wxString> labels;
    for (size_t n = 0; n < Bar().GetMenuCount(); ++n)
        labels.push_back(Bar().GetMenuLabel(n));
    EXPECT_EQ(labels, (std::vector<wxString>{"&File", "&Study", "&View", "&Help"}));
    ASSERT_NE(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetToolBar()->GetToolPos(XRCID("tquit")) >= 0, true);
    // Within a menu, no two items share a mnemonic.
    ExpectOwnMnemonicsInEachMenu(Bar());
}

TEST_F(MenuTest, EveryItemSendsACommandTheWindowHandles)
{
    WriteDatabase({school, teacher, today});
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    // With an answer hidden, Show answer has something to do.
    Tick("ID_HIDEANSWER", true);
    CancelEveryDialog dialogs;
    dialogs.Register();
    OnPopup([](wxMenu&) {});
    std::vector<Item> items = ItemsOf(Bar());
    ASSERT_GT(items.size(), 30u);
    // Each tool of the tool bar has its item, which sends the tool's command.
    const wxToolBar* tools = frame->GetToolBar();
    for (size_t n = 0; n < tools->GetToolsCount(); ++n) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(n));
        if (!tool->IsButton())
            continue;
        SCOPED_TRACE(tool->GetLabel().ToStdString());
        EXPECT_NE(Bar().FindItem(tool->GetId()), nullptr) << "a tool without a menu item";
    }
    // Quitting closes the window: last.
    const auto quit = std::find_if(items.begin(), items.end(),
                                   [](const Item& item) { return item.item->GetId() == XRCID("tquit"); });
    ASSERT_NE(quit, items.end());
    std::rotate(quit, quit + 1, items.end());
    for (const Item& item : items) {
        SCOPED_TRACE(item.item->GetItemLabelText().ToStdString());
        const bool checked = item.item->IsCheckable() ? item.item->IsChecked() : false;
        EXPECT_TRUE(item.menu->SendEvent(item.item->GetId(), checked ? 1 : 0));
        Yield();
    }
    dialogs.Unregister();
    frame = nullptr;
}

TEST_F(MenuTest, EachKeyOfTheTableHasAnItemAndEachShownKeyIsTheTables)
{
    WriteDatabase({school});
    ASSERT_TRUE(Open());
    std::map<int, std::set<std::string>> tableKeys;
    for (const wxAcceleratorEntry& entry : frame->KeyCommands().Entries())
        tableKeys[entry.GetCommand()].insert(KeyText(entry.GetFlags(), entry.GetKeyCode()));
    std::map<int, wxString> itemLabels;
    for (const Item& item : ItemsOf(Bar())) {
        itemLabels[item.item->GetId()] = item.item->GetItemLabel();
        std::unique_ptr<wxAcceleratorEntry> shown(item.item->GetAccel());
        if (!shown)
            continue;
        SCOPED_TRACE(item.item->GetItemLabel().ToStdString());
        const std::string text = KeyText(shown->GetFlags(), shown->GetKeyCode());
        EXPECT_EQ(tableKeys[item.item->GetId()].count(text), 1u) << "shown: " << text;
    }
    // GTK takes no arrow without a modifier beside an item: those items
    // name their key in the label.
    const std::map<std::string, wxString> namedInLabel = {{"LEFT", "(Left arrow)"}, {"RIGHT", "(Right arrow)"}};
    for (const auto& [command, keys] : tableKeys) {
        SCOPED_TRACE(*keys.begin());
        ASSERT_EQ(itemLabels.count(command), 1u) << "a key without a menu item";
        const wxString& label = itemLabels[command];
        const auto named = namedInLabel.find(*keys.begin());
        if (named != namedInLabel.end())
            EXPECT_TRUE(label.Contains(named->second)) << label;
        else
            EXPECT_TRUE(label.Contains("\t")) << "its item shows no key: " << label;
    }
}

// A key that its menu item shows acts once, through the table: a step of one
// card, a rating of one word; and "1" typed in the search field is typed.
TEST_F(MenuTest, AShownKeyActsOnceAndDigitsStillTypeInTheSearchField)
{
    WriteDatabase({school, teacher, today});
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    wxWindow* card = Control("ID_HTMLWINDOW1");
    frame->Raise();
    card->SetFocus();
    ASSERT_TRUE(RunUntil([card] { return wxWindow::FindFocus() == card; }));
    const std::uint32_t first = frame->CurrentWordId();
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_RIGHT);
    ASSERT_TRUE(RunUntil([&] { return frame->CurrentWordId() != first; }));
    for (int round = 0; round < 20; ++round)
        Yield();
    EXPECT_EQ(Label("ID_STATICTEXT1"), "2");

    auto* field = dynamic_cast<wxSearchCtrl*>(Control("ID_SEARCH"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetParent(), frame->GetToolBar());
    keyboard.Char('f', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([field] { return wxWindow::FindFocus() == field || field->HasFocus(); }));
    keyboard.Char('1');
    ASSERT_TRUE(RunUntil([field] { return field->GetValue() == "1"; }));
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM main WHERE frequency_id = 1"), 0);
}

// The Study menu's settings act as their check boxes did (test_search.cpp
// ticks Common words only and By frequency through the menu); the marks
// stay in step with the described box that excludes one of them.
TEST_F(MenuTest, ByFrequencyAndRandomOrderExcludeEachOtherInTheMenuToo)
{
    WriteDatabase({school, teacher, today});
    ASSERT_TRUE(Open());
    auto* random = dynamic_cast<wxCheckBox*>(Control("ID_CHECKBOX1"));
    Tick("ID_CHECKBOX1", true);
    Tick("ID_FREQUENCYORDER", true);
    EXPECT_FALSE(random->GetValue());
    Tick("ID_CHECKBOX1", true);
    EXPECT_FALSE(Ticked("ID_FREQUENCYORDER"));
}

TEST_F(MenuTest, HideAnswerShowsTheShowAnswerButtonOnlyWhileAnswersAreHidden)
{
    WriteDatabase({school, teacher});
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    EXPECT_FALSE(Control("ID_SHOWANSWER")->IsShown());
    Tick("ID_HIDEANSWER", true);
    EXPECT_TRUE(Control("ID_SHOWANSWER")->IsShown());
    EXPECT_FALSE(PageText().Contains("school")) << PageText();
    Tick("ID_HIDEANSWER", false);
    EXPECT_FALSE(Control("ID_SHOWANSWER")->IsShown());
    EXPECT_TRUE(PageText().Contains("school")) << PageText();
}

// With the added settings as they start, the described controls stand where
// the described layout alone puts them, in a panel of the same size less
// the status line under the card.
TEST_F(MenuTest, DescribedControlsStandWhereTheDescribedLayoutAlonePutsThem)
{
    WriteDatabase({school, teacher});
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    wxPanel* panel = dynamic_cast<wxPanel*>(Control("ID_PANEL1"));
    ASSERT_NE(panel, nullptr);
    panel->Layout();

    wxXmlResource described;
    described.InitAllHandlers();
    ASSERT_TRUE(described.Load(wxString(VOKABO_SOURCE_DIR) + "/tests/gui/layouts/described_panel.xrc"));
    wxFrame* holder = new wxFrame(nullptr, wxID_ANY, "described");
    wxPanel* reference = described.LoadPanel(holder, "describedPanel");
    ASSERT_NE(reference, nullptr);
    // The window's own sizing of its described controls (room for the
    // largest counts, the card's least height) applies to both.
    for (const char* name : describedControls)
        reference->FindWindow(XRCID(name))->SetMinSize(Control(name)->GetMinSize());
    wxSizerItem* statusLine = panel->GetSizer()->GetItem(Control("ID_UNDONOTE")->GetContainingSizer());
    const int statusHeight = statusLine != nullptr ? statusLine->GetSize().y : 0;
    EXPECT_GT(statusHeight, 0);
    reference->SetSize(panel->GetSize() - wxSize(0, statusHeight));
    reference->Layout();

    for (const char* name : describedControls) {
        SCOPED_TRACE(name);
        const wxWindow* ours = Control(name);
        const wxWindow* theirs = reference->FindWindow(XRCID(name));
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(ours->GetParent(), panel);
        EXPECT_EQ(ours->GetRect(), theirs->GetRect());
    }
    holder->Destroy();
}

} // namespace

namespace {

// "Study options" on the tool bar: the Study menu's settings as a popup,
// each with its mark and shown key as in the menu, each acting as the
// menu's item does.
TEST_F(MenuTest, StudyOptionsPopupHoldsTheStudyMenusSettingsAndTheyActAsItsItems)
{
    WriteDatabase({school, teacher});
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    Tick("ID_DIRECTION_ENGLISH", true);
    std::vector<std::string> shown;
    OnPopup([&shown](wxMenu& popup) {
        for (const wxMenuItem* item : popup.GetMenuItems()) {
            if (!item->IsSeparator())
                shown.push_back(item->GetItemLabel().utf8_string() + (item->IsChecked() ? " [x]" : " [ ]") +
                                (item->IsEnabled() ? "" : " (off)"));
        }
        Choose(popup, XRCID("ID_HIDEANSWER"));
    });
    Tool("tstudyoptions");
    ASSERT_TRUE(RunUntil([this] { return popupsShown == 1 && Ticked("ID_HIDEANSWER"); }));
    // Written out from the layout file's Study menu.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "&Common words only\tCtrl+Shift+C [ ]",
                         "By fre&quency\tCtrl+Shift+F [ ]",
                         "&Hide answer\tCtrl+H [ ]",
                         "&Japanese \u2192 English\tCtrl+Shift+J [ ]",
                         "&English \u2192 Japanese\tCtrl+Shift+E [x]",
                         "Next card after a &grade\tCtrl+Shift+A [x]",
                         "Ne&w words by frequency\tCtrl+Shift+N [x] (off)",
                     }));
    // Chosen in the popup, the setting acts: the card asks in English.
    EXPECT_TRUE(Control("ID_SHOWANSWER")->IsShown());
    EXPECT_TRUE(PageText().Contains("school")) << PageText();
    EXPECT_FALSE(PageText().Contains(L"学校")) << PageText();
}

// A setting's key flips its mark and acts, from the card and from the
// search field alike; the item's mark follows.
TEST_F(MenuTest, ASettingsKeyFlipsItsMarkAndActsAsItsItem)
{
    WriteDatabase({school, teacher});
    ASSERT_TRUE(Open());
    PickCategory(commonNounLabel);
    wxWindow* card = Control("ID_HTMLWINDOW1");
    frame->Raise();
    card->SetFocus();
    ASSERT_TRUE(RunUntil([card] { return wxWindow::FindFocus() == card; }));
    wxUIActionSimulator keyboard;
    keyboard.Char('h', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([this] { return Ticked("ID_HIDEANSWER"); }));
    EXPECT_TRUE(Control("ID_SHOWANSWER")->IsShown());
    EXPECT_FALSE(PageText().Contains("school")) << PageText();
    keyboard.Char('e', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(RunUntil([this] { return Ticked("ID_DIRECTION_ENGLISH"); }));
    EXPECT_FALSE(Ticked("ID_DIRECTION_JAPANESE"));
    EXPECT_TRUE(PageText().Contains("school")) << PageText();

    auto* field = dynamic_cast<wxSearchCtrl*>(Control("ID_SEARCH"));
    keyboard.Char('f', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([field] { return wxWindow::FindFocus() == field || field->HasFocus(); }));
    keyboard.Char('h', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([this] { return !Ticked("ID_HIDEANSWER"); }));
    EXPECT_FALSE(Control("ID_SHOWANSWER")->IsShown());
    // New words by frequency acts with the review deck alone.
    keyboard.Char('n', wxMOD_CONTROL | wxMOD_SHIFT);
    for (int round = 0; round < 20; ++round)
        Yield();
    EXPECT_TRUE(Ticked("ID_NEWBYFREQUENCY"));
}

} // namespace

namespace {

// The review counts, the note of an undo and the search's notes share the
// status line under the card; in the review deck the counts show there,
// below the rating row.
TEST_F(MenuTest, ReviewCountsShowOnTheStatusLineUnderTheCard)
{
    WriteDatabase({school, teacher});
    ASSERT_TRUE(Open());
    wxSizer* statusLine = Control("ID_UNDONOTE")->GetContainingSizer();
    for (const char* name : {"ID_REVIEWCOUNTS", "ID_SEARCHDECKLABEL", "ID_SEARCHPREPARING", "ID_SYNCSTATUS"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Control(name)->GetContainingSizer(), statusLine);
    }
    EXPECT_FALSE(Control("ID_REVIEWCOUNTS")->IsShown());
    PickCategory("Due for review");
    ASSERT_TRUE(Control("ID_REVIEWCOUNTS")->IsShown());
    EXPECT_TRUE(Label("ID_REVIEWCOUNTS").StartsWith("0 due, ")) << Label("ID_REVIEWCOUNTS");
    const wxRect counts = Control("ID_REVIEWCOUNTS")->GetRect();
    EXPECT_GE(counts.y, Control("ID_BUTTON1")->GetRect().GetBottom());
    EXPECT_LE(counts.GetBottom(), Control("ID_PANEL1")->GetClientSize().y);
}

} // namespace
