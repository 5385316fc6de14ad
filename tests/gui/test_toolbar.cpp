// SPDX-License-Identifier: GPL-3.0-or-later
// The tool bar: the three auxiliary windows, the donation page, quitting
// and what the next start makes of it, and auxiliary layouts that lack
// their window or a control.
#include "GuiTest.h"

#include "ui/Settings.h"
#include "auxwindows/GanaFrame.h"
#include "auxwindows/NihongoFrame.h"
#include "auxwindows/helpFrame.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/textfile.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace fixture;

const char* const ichidanLabel = "Ichidan verb";


// The auxiliary classes carry no wx class info of their own, so
// wxDynamicCast would take any frame for any of them; C++ RTTI tells them
// apart.
template <typename Kind>
int ShownChildren(wxWindow* parent)
{
    int count = 0;
    for (wxWindow* child : parent->GetChildren()) {
        if (dynamic_cast<Kind*>(child) != nullptr && child->IsShown() &&
            !wxTheApp->IsScheduledForDestruction(child))
            ++count;
    }
    return count;
}

template <typename Kind>
int LivingTopLevel()
{
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows) {
        if (dynamic_cast<Kind*>(window) != nullptr && !wxTheApp->IsScheduledForDestruction(window))
            ++count;
    }
    return count;
}

NihongoFrame* NotesWindowOf(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* notes = dynamic_cast<NihongoFrame*>(child))
            return notes;
    }
    return nullptr;
}

bool Alive(wxWindow* window)
{
    return wxTopLevelWindows.Find(window) != nullptr && !wxTheApp->IsScheduledForDestruction(window);
}

// Puts a layout made of xrc in place of the loaded ones for as long as it
// lives; the main window must already have been built from the real ones.
class SubstituteLayout {
public:
    SubstituteLayout(const wxString& folder, const wxString& xrc)
    {
        const wxString path = folder + "/substitute.xrc";
        wxFile(path, wxFile::write).Write("<resource>" + xrc + "</resource>");
        real = wxXmlResource::Set(new wxXmlResource);
        wxXmlResource::Get()->InitAllHandlers();
        loaded = wxXmlResource::Get()->Load(path);
    }
    ~SubstituteLayout() { delete wxXmlResource::Set(real); }
    SubstituteLayout(const SubstituteLayout&) = delete;
    SubstituteLayout& operator=(const SubstituteLayout&) = delete;

    bool loaded = false;

private:
    wxXmlResource* real = nullptr;
};

class ToolbarTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        WriteDatabase({eat, see, wake, school});
        // Every write to quitstate, in the order the program made it.
        FixtureDatabase db(DbPath());
        db.Sql("CREATE TABLE quitlog (seq INTEGER PRIMARY KEY AUTOINCREMENT, id INTEGER, value INTEGER)");
        db.Sql("CREATE TRIGGER log_quitstate AFTER UPDATE ON quitstate BEGIN "
               "INSERT INTO quitlog (id, value) VALUES (new.id, new.quitstate); END");
    }

    // "1=5 2=41" for row 1 written with 5, then row 2 with 41.
    std::string QuitStateWrites() const
    {
        wxSQLite3Database db;
        db.Open(DbPath(), wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxString writes;
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT id, value FROM quitlog ORDER BY seq");
        while (rows.NextRow())
            writes += wxString::Format("%s%d=%d", writes.empty() ? "" : " ", rows.GetInt(0), rows.GetInt(1));
        rows.Finalize();
        db.Close();
        return writes.utf8_string();
    }

    void SaveQuitState(int category, int position)
    {
        FixtureDatabase db(DbPath());
        db.Sql(wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 1", category));
        db.Sql(wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 2", position));
        db.Sql("DELETE FROM quitlog");
    }

    // What the database held each time the main window was asked to close.
    void RecordWritesAtClose()
    {
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            writesAtEachClose += "[" + QuitStateWrites() + "]";
            event.Skip();
        });
    }

    void PressCtrlQ()
    {
        Control("ID_NEXT")->SetFocus();
        Yield();
        wxUIActionSimulator keyboard;
        keyboard.Char('q', wxMOD_CONTROL);
        Yield();
    }

    // The main window closed itself; wx deleted it at idle.
    void ExpectClosed()
    {
        EXPECT_FALSE(Alive(frame));
        if (!Alive(frame))
            frame = nullptr;
    }

    std::string writesAtEachClose;
};

} // namespace

TEST_F(ToolbarTest, EachWindowToolOpensOneMoreWindowOfItsKindPerUseAndClosingTheMainWindowClosesThemAll)
{
    ASSERT_NE(Open(), nullptr);
    const auto counts = [this] {
        return std::vector<int>{ShownChildren<NihongoFrame>(frame), ShownChildren<GanaFrame>(frame),
                                ShownChildren<helpFrame>(frame)};
    };
    const char* tools[] = {"id_nihongo", "tkanatable", "thelp"};
    std::vector<int> expected{0, 0, 0};
    for (int kind = 0; kind < 3; ++kind) {
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(wxString::Format("%s, use %d", tools[kind], use + 1));
            Tool(tools[kind]);
            ++expected[kind];
            EXPECT_EQ(counts(), expected);
        }
    }
    EXPECT_TRUE(Alive(frame));

    frame->Close(false);
    Yield();
    ExpectClosed();
    EXPECT_EQ(LivingTopLevel<NihongoFrame>(), 0);
    EXPECT_EQ(LivingTopLevel<GanaFrame>(), 0);
    EXPECT_EQ(LivingTopLevel<helpFrame>(), 0);
}

TEST_F(ToolbarTest, NotesWindowLoadsNihongoHtmFromTheWorkingDirectoryWithWorkingLinks)
{
    ASSERT_NE(Open(), nullptr);
    Tool("id_nihongo");
    NihongoFrame* notes = NotesWindowOf(frame);
    ASSERT_NE(notes, nullptr);
    wxHtmlWindow* page = notes->Page();
    ASSERT_NE(page, nullptr);
    // Loaded as a location, not handed over as text: only then do links
    // within the page and relative to it resolve.
    EXPECT_EQ(page->GetOpenedPage().utf8_string(), (wxGetCwd() + "/nihongo.htm").utf8_string());
    EXPECT_TRUE(page->ToText().Contains("The writing systems")) << page->ToText().Left(300);

    wxTextFile source(Folder() + "/nihongo.htm");
    ASSERT_TRUE(source.Open(wxConvUTF8));
    wxRegEx link("href=\"([^\"]*)\"");
    int links = 0;
    for (wxString line = source.GetFirstLine(); !source.Eof(); line = source.GetNextLine()) {
        while (link.Matches(line)) {
            const wxString target = link.GetMatch(line, 1);
            ++links;
            EXPECT_TRUE(target.StartsWith("#")) << "a link out of the page: " << target;
            EXPECT_TRUE(page->LoadPage(target)) << "no anchor for " << target;
            size_t start = 0, length = 0;
            link.GetMatch(&start, &length);
            line = line.Mid(start + length);
        }
    }
    EXPECT_GT(links, 10);
    EXPECT_FALSE(page->LoadPage("#no-such-anchor"));
}

TEST_F(ToolbarTest, MissingNotesPageOpensAWindowThatSaysSo)
{
    ASSERT_TRUE(wxRemoveFile(Folder() + "/nihongo.htm"));
    ASSERT_NE(Open(), nullptr);
    Tool("id_nihongo");
    EXPECT_EQ(ShownChildren<NihongoFrame>(frame), 1);
    NihongoFrame* notes = NotesWindowOf(frame);
    ASSERT_NE(notes, nullptr);
    const wxString text = notes->Page()->ToText();
    EXPECT_TRUE(text.Contains("missing")) << text;
    EXPECT_TRUE(text.Contains("nihongo.htm")) << text;
    EXPECT_TRUE(Alive(frame));
    PickCategory(ichidanLabel);
    EXPECT_EQ(frame->CurrentWordId(), 14u);
}

wxToolBar* ToolBar(mainApp* frame)
{
    return dynamic_cast<wxToolBar*>(frame->FindWindow(XRCID("ID_TOOLBAR1")));
}

TEST_F(ToolbarTest, DonationThanksFirstThenOpensTheDonationPage)
{
    ASSERT_NE(Open(), nullptr);
    frame->SetDonationPage(DonationUrl("donate.example.org", "TEST-BUTTON"));
    EXPECT_TRUE(ToolBar(frame)->GetToolEnabled(XRCID("tdonate")));
    EXPECT_EQ(ToolBar(frame)->GetToolShortHelp(XRCID("tdonate")), "Support the development");
    std::vector<wxString> requestsWhileThanking{"(message not shown)"};
    ExpectMessage thanks({"Really? Thank you so much!!!!!!"},
                         [&] { requestsWhileThanking = browserRequests; });
    wxTEST_DIALOG(Tool("tdonate"), thanks);
    EXPECT_TRUE(requestsWhileThanking.empty()) << "the browser was started before the thanks were dismissed";
    EXPECT_EQ(thanks.caption.utf8_string(), wxString(wxMessageBoxCaptionStr).utf8_string());
    ASSERT_EQ(browserRequests.size(), 1u);
    EXPECT_EQ(browserRequests[0].utf8_string(),
              "https://donate.example.org/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=TEST-BUTTON");
    EXPECT_TRUE(Alive(frame));
}

// A build without a donation account (no button id, or no host) sends
// nobody to a page that does not exist: the tool is disabled and says why.
TEST_F(ToolbarTest, DonationToolOfABuildWithoutADonationPageIsDisabledWithATip)
{
    EXPECT_EQ(DonationUrl("www.paypal.com", ""), "");
    EXPECT_EQ(DonationUrl("", "TEST-BUTTON"), "");
    ASSERT_NE(Open(), nullptr);
    const int tool = XRCID("tdonate");
    // As this build's settings say.
    const bool configured = !wxString(settings::donateButtonId).empty() && !wxString(settings::donateHost).empty();
    EXPECT_EQ(ToolBar(frame)->GetToolEnabled(tool), configured);

    frame->SetDonationPage("");
    EXPECT_FALSE(ToolBar(frame)->GetToolEnabled(tool));
    EXPECT_EQ(ToolBar(frame)->GetToolShortHelp(tool), "This build has no donation page");
    // Even a command that reaches the handler opens nothing.
    Tool("tdonate");
    EXPECT_TRUE(browserRequests.empty());
    EXPECT_TRUE(Alive(frame));
}

// The quit tool and Ctrl+Q alike: row 1, then row 2 as they always were,
// then rows 3 to 5 (a deck built by its category: -1; the word on display),
// then the window closes, and the next start comes back to the same card.
TEST_F(ToolbarTest, QuittingSavesCategoryThenPositionThenClosesAndTheNextStartReturnsThere)
{
    for (bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "Ctrl+Q" : "quit tool");
        SaveQuitState(0, 0);
        writesAtEachClose.clear();
        ASSERT_NE(Open(), nullptr);
        const int ichidan = CategoryIndex(frame, ichidanLabel);
        ASSERT_GT(ichidan, 0);
        PickCategory(ichidanLabel);
        Click("ID_NEXT");
        Click("ID_NEXT");
        ASSERT_EQ(frame->DeckPosition(), 2);
        ASSERT_EQ(QuitStateWrites(), "");
        RecordWritesAtClose();

        if (byKeyboard)
            PressCtrlQ();
        else
            Tool("tquit");

        const std::string expected = "1=" + std::to_string(ichidan) + " 2=2 3=-1 4=16 5=1";
        EXPECT_EQ(QuitStateWrites(), expected);
        EXPECT_EQ(writesAtEachClose, "[" + expected + "]");
        ExpectClosed();
        if (frame != nullptr)
            CloseWindow();

        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(dynamic_cast<wxChoice*>(Control("ID_CHOICE1"))->GetSelection(), ichidan);
        EXPECT_EQ(frame->DeckPosition(), 2);
        EXPECT_EQ(frame->CurrentWordId(), 16u);
        EXPECT_EQ(Label("ID_STATICTEXT1").utf8_string(), "3");
        EXPECT_EQ(Label("ID_STATICTEXT5").utf8_string(), "3");
        CloseWindow();
    }
}

TEST_F(ToolbarTest, QuittingWithNoCategorySelectedSavesMinusOne)
{
    ASSERT_NE(Open(), nullptr);
    PickCategory(ichidanLabel);
    Click("ID_NEXT");
    ASSERT_EQ(frame->DeckPosition(), 1);
    dynamic_cast<wxChoice*>(Control("ID_CHOICE1"))->SetSelection(wxNOT_FOUND);
    const std::string word = std::to_string(frame->CurrentWordId());
    Tool("tquit");
    EXPECT_EQ(QuitStateWrites(), "1=-1 2=1 3=-1 4=" + word + " 5=1");
    ExpectClosed();
}

TEST_F(ToolbarTest, ClosingTheWindowItselfSavesNothingAndTheNextStartReturnsToTheLastQuit)
{
    ASSERT_NE(Open(), nullptr);
    const int ichidan = CategoryIndex(frame, ichidanLabel);
    CloseWindow();
    SaveQuitState(ichidan, 1);

    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(frame->CurrentWordId(), 15u);
    PickCategory(commonNounLabel);
    ASSERT_EQ(frame->CurrentWordId(), 2u);
    frame->Close(false);
    Yield();
    ExpectClosed();
    EXPECT_EQ(QuitStateWrites(), "");

    if (frame != nullptr)
        CloseWindow();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(dynamic_cast<wxChoice*>(Control("ID_CHOICE1"))->GetSelection(), ichidan);
    EXPECT_EQ(frame->CurrentWordId(), 15u);
    EXPECT_EQ(Label("ID_STATICTEXT1").utf8_string(), "2");
}

// A layout file of an auxiliary window that lacks the window or its control:
// a message naming both, no window, and the main window goes on.
TEST_F(ToolbarTest, AuxiliaryLayoutWithoutItsWindowOrControlIsReportedAndOpensNothing)
{
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* tool;
        const char* xrc;
        std::vector<wxString> message;
    } cases[] = {
        {"id_nihongo", "<object class=\"wxFrame\" name=\"other\"/>", {"NihongoFrame.xrc", "\"NihongoFrame\""}},
        // A control of that name, but not an HTML window.
        {"id_nihongo",
         "<object class=\"wxFrame\" name=\"NihongoFrame\"><object class=\"wxPanel\" name=\"ID_HTMLWINDOW1\"/></object>",
         {"NihongoFrame.xrc", "ID_HTMLWINDOW1"}},
        {"tkanatable", "<object class=\"wxFrame\" name=\"other\"/>", {"GanaFrame.xrc", "\"GanaFrame\""}},
        {"tkanatable",
         "<object class=\"wxFrame\" name=\"GanaFrame\"><object class=\"wxPanel\" name=\"ID_PANEL1\"/></object>",
         {"GanaFrame.xrc", "ID_STATICBITMAP1"}},
        {"thelp", "<object class=\"wxFrame\" name=\"other\"/>", {"helpFrame.xrc", "\"helpFrame\""}},
        {"thelp", "<object class=\"wxFrame\" name=\"helpFrame\"><object class=\"wxStaticText\" name=\"ID_STATICTEXT1\">"
                  "<label>Help</label></object></object>",
         {"helpFrame.xrc", "ID_HTMLWINDOW1"}},
        {"thelp",
         "<object class=\"wxFrame\" name=\"helpFrame\"><object class=\"wxHtmlWindow\" name=\"ID_HTMLWINDOW1\"/></object>",
         {"helpFrame.xrc", "ID_STATICTEXT1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xrc);
        {
            SubstituteLayout broken(Folder(), c.xrc);
            ASSERT_TRUE(broken.loaded);
            wxTEST_DIALOG(Tool(c.tool), ExpectMessage(c.message));
        }
        Yield();
        EXPECT_EQ(LivingTopLevel<NihongoFrame>() + LivingTopLevel<GanaFrame>() + LivingTopLevel<helpFrame>(), 0);
        EXPECT_TRUE(Alive(frame));
    }
    PickCategory(ichidanLabel);
    EXPECT_EQ(frame->CurrentWordId(), 14u);
}
