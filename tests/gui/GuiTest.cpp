// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTest.h"

#include "store/Schema.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <set>

// Gives each GUI test a temporary run folder and a word database, opens the real main window, and
// drives it by sending the events that a learner's actions would cause. SetUp() enters the folder
// and diverts dialogs and browser calls; the test then fills the database, calls Open() and uses
// the helpers, which work on the shared frame pointer and so need a window that opened. The
// driving helpers end with Yield(), so that queued work has had its turn before the test looks at
// the result. TearDown() closes the window before it puts the surroundings back and deletes the
// folder.
const char* const commonNounLabel = "Noun (common) (futsuumeishi)";

namespace {

wxString ResourcePath(const wxString& name)
{
    return wxString(VOKABO_SOURCE_DIR) + "/resources/" + name;
}

} // namespace

FixtureDatabase::FixtureDatabase(const wxString& path)
{
    db.Open(path);
    // A file that already has its main table is used as it is, preferences included; only a new
    // one gets the schema and the zeroed preferences.
    if (db.TableExists("main"))
        return;
    CreateWordSchema(db);
    db.ExecuteUpdate("UPDATE pref SET pref = 0");
}

FixtureDatabase::~FixtureDatabase()
{
    Close();
}

// May be called more than once: the destructor calls it again after a test has closed the database
// early.
void FixtureDatabase::Close()
{
    if (db.IsOpen())
        db.Close();
}

void FixtureDatabase::Add(const FixtureWord& word)
{
    InsertFixtureWord(db, word);
}

void FixtureDatabase::Add(std::initializer_list<FixtureWord> words)
{
    // One transaction around the whole list, so the words are committed together instead of one by
    // one.
    db.Begin();
    for (const FixtureWord& word : words)
        Add(word);
    db.Commit();
}

void FixtureDatabase::Sql(const wxString& statement)
{
    db.ExecuteUpdate(statement);
}

int FixtureDatabase::Int(const wxString& query)
{
    return db.ExecuteScalar(query);
}

wxString FixtureDatabase::Text(const wxString& query)
{
    wxSQLite3ResultSet row = db.ExecuteQuery(query);
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

int QueryInt(const wxString& dbPath, const wxString& query)
{
    wxSQLite3Database db;
    // A separate read-only connection sees only what the window has committed, and cannot change
    // the file under it.
    db.Open(dbPath, wxEmptyString, WXSQLITE_OPEN_READONLY);
    const int value = db.ExecuteScalar(query);
    db.Close();
    return value;
}

int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const
{
    // The counter and the two texts are mutable because wx declares this hook const.
    ++shown;
    text = dialog->GetMessage();
    caption = dialog->GetCaption();
    // EXPECT rather than ASSERT: every missing piece is reported, and the dialog still gets its
    // answer.
    for (const wxString& piece : pieces)
        EXPECT_TRUE(text.Contains(piece)) << "message: " << text << "\nlacks: " << piece;
    // Runs after text and caption are stored, so the callback can already read them.
    if (onShown)
        onShown();
    return answer;
}

int RefuseUnexpectedDialogs::Enter(wxDialog* dialog)
{
    const auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    ADD_FAILURE() << "unexpected dialog: " << (box ? box->GetMessage() : dialog->GetTitle());
    // Any result other than wxID_NONE makes ShowModal() return it at once without showing the
    // dialog, so the test goes on as if it had been cancelled.
    return wxID_CANCEL;
}

void GuiTest::SetUp()
{
    // wx asks the hook registered last first. With this one registered before the test body runs,
    // a dialog expected there is answered by its own hook and never gets here.
    unexpectedDialogs.Register();
    previousDirectory = wxGetCwd();
    folder = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/vokabo-gui-");
    // CreateTempFileName() reserves the name by creating a file, which has to go before a folder
    // can take that name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    for (const char* name : {"tips.txt", "splash.png", "nihongo.htm"}) {
        if (wxFileExists(ResourcePath(name)))
            wxCopyFile(ResourcePath(name), folder + "/" + name);
    }
    ASSERT_TRUE(wxSetWorkingDirectory(folder));
    // Addresses are recorded in browserRequests instead of opening a browser. The lambda holds
    // this fixture, so TearDown() must put the previous launcher back before the fixture is gone.
    previousLauncher = SetBrowserLauncher([this](const wxString& url) { browserRequests.push_back(url); });
}

void GuiTest::TearDown()
{
    // The window goes first, while the dialog hook, the launcher and the folder are still in place
    // for whatever its closing sets off. The working directory is likewise left before the folder
    // is removed.
    CloseWindow();
    unexpectedDialogs.Unregister();
    SetBrowserLauncher(std::move(previousLauncher));
    wxSetWorkingDirectory(previousDirectory);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The local database object closes its connection on return, so the file is released before the
// test opens the window. The two updates rely on the schema having rows 1 and 2 in quitstate.
void GuiTest::WriteDatabase(std::initializer_list<FixtureWord> words, int savedCategory, int savedPosition)
{
    FixtureDatabase db(DbPath());
    db.Add(words);
    db.Sql(wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 1", savedCategory));
    db.Sql(wxString::Format("UPDATE quitstate SET quitstate = %d WHERE id = 2", savedPosition));
}

void GuiTest::CopySampleDatabase()
{
    ASSERT_TRUE(wxCopyFile(wxString(VOKABO_BINARY_DIR) + "/sample-dict.sqlite", DbPath()));
    FixtureDatabase db(DbPath());
    // The constructor leaves the preferences of an existing database alone, so they are zeroed
    // here.
    db.Sql("UPDATE pref SET pref = 0");
}

mainApp* GuiTest::Open()
{
    frame = new mainApp(nullptr);
    if (!frame->StartedUp()) {
        // Destroy() on a top-level window only schedules the deletion; Yield() gives it the idle
        // time in which it happens. The caller gets null and has no frame to drive.
        frame->Destroy();
        frame = nullptr;
        Yield();
        return nullptr;
    }
    frame->Show(true);
    frame->Raise();
    Yield();
    // The saved deck is read once the saved card has been painted; a
    // learner sees the window only after that.
    for (int round = 0; round < 200 && !frame->StartUpFinished(); ++round) {
        wxMilliSleep(10);
        Yield();
    }
    // The wait ends after 200 rounds of 10 ms, two seconds plus the time the events take. Running
    // out is recorded as a failure, but the window is still returned.
    EXPECT_TRUE(frame->StartUpFinished()) << "the saved card was never painted";
    return frame;
}

void GuiTest::CloseWindow()
{
    if (frame == nullptr)
        return;
    frame->Destroy();
    // Cleared so that a second call, such as the one in TearDown(), does nothing.
    frame = nullptr;
    Yield();
}

void GuiTest::Yield()
{
    // Handlers and idle work can queue further events, which the next round picks up; the fixed
    // count keeps a steady source of events from holding the test here.
    for (int round = 0; round < 3; ++round) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

wxWindow* GuiTest::Control(const char* xrcName) const
{
    wxWindow* control = frame->FindWindow(XRCID(xrcName));
    EXPECT_NE(control, nullptr) << xrcName;
    return control;
}

void GuiTest::Click(const char* xrcName)
{
    wxWindow* button = Control(xrcName);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // The handlers run before this call returns. The event is handed over directly, so whether the
    // button is enabled or visible is not tested.
    button->ProcessWindowEvent(click);
    Yield();
}

void GuiTest::Tool(const char* xrcName)
{
    // A tool is not a window of its own, so the event carries its id and goes to the frame.
    wxCommandEvent click(wxEVT_TOOL, XRCID(xrcName));
    click.SetEventObject(frame);
    frame->ProcessWindowEvent(click);
    Yield();
}

void GuiTest::PickCategory(const wxString& label)
{
    PickChoice("ID_CHOICE1", label);
}

void GuiTest::PickChoice(const char* xrcName, const wxString& label)
{
    auto* choice = dynamic_cast<wxChoice*>(Control(xrcName));
    // The match is case-sensitive and takes the whole label.
    const int index = choice->FindString(label, true);
    ASSERT_NE(index, wxNOT_FOUND) << label;
    choice->SetSelection(index);
    // SetSelection() sends no event, so the one a real pick causes is built by hand, with the
    // index and label that handlers may read from it.
    wxCommandEvent pick(wxEVT_CHOICE, choice->GetId());
    pick.SetEventObject(choice);
    pick.SetInt(index);
    pick.SetString(label);
    choice->ProcessWindowEvent(pick);
    Yield();
}

void GuiTest::PickRatingFilter(int index)
{
    auto* choice = dynamic_cast<wxChoice*>(Control("ID_CHOICE3"));
    choice->SetSelection(index);
    wxCommandEvent pick(wxEVT_CHOICE, choice->GetId());
    pick.SetEventObject(choice);
    pick.SetInt(index);
    pick.SetString(choice->GetString(index));
    choice->ProcessWindowEvent(pick);
    Yield();
}

void GuiTest::Tick(const char* xrcName, bool value)
{
    // A setting of the Study menu as a click on its item: the check mark,
    // then the command through the item's menu.
    if (wxMenuItem* item = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(XRCID(xrcName)) : nullptr) {
        // The menu bar is searched first; a check box is looked for only when no menu item has
        // this name.
        ASSERT_TRUE(item->IsCheckable()) << xrcName;
        item->Check(value);
        item->GetMenu()->SendEvent(item->GetId(), value ? 1 : 0);
        Yield();
        return;
    }
    // As a click does: the new value, then the event.
    auto* box = dynamic_cast<wxCheckBox*>(Control(xrcName));
    box->SetValue(value);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(value ? 1 : 0);
    box->ProcessWindowEvent(click);
    Yield();
}

bool GuiTest::Ticked(const char* xrcName) const
{
    if (wxMenuItem* item = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(XRCID(xrcName)) : nullptr)
        return item->IsChecked();
    return dynamic_cast<wxCheckBox*>(Control(xrcName))->GetValue();
}

wxString GuiTest::Label(const char* xrcName) const
{
    return Control(xrcName)->GetLabel();
}

wxString GuiTest::PageText() const
{
    auto* page = dynamic_cast<wxHtmlWindow*>(Control("ID_HTMLWINDOW1"));
    return page->ToText();
}

int CategoryIndex(mainApp* frame, const wxString& label)
{
    // Gives the position of the label in the category choice, or wxNOT_FOUND without recording a
    // failure.
    return dynamic_cast<wxChoice*>(frame->FindWindow(XRCID("ID_CHOICE1")))->FindString(label, true);
}

void ExpectOwnMnemonicsInEachMenu(const wxMenuBar& bar)
{
    for (size_t n = 0; n < bar.GetMenuCount(); ++n) {
        // A new set for each menu, so two menus may use the same letter.
        std::set<wxChar> mnemonics;
        for (const wxMenuItem* item : bar.GetMenu(n)->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            // The text after the tab is the shortcut, not part of the label.
            const wxString label = item->GetItemLabel().BeforeFirst('\t');
            const int amp = label.Find('&');
            ASSERT_NE(amp, wxNOT_FOUND) << label;
            // insert() reports false for a letter already taken, and case does not count: "&Save"
            // and "Re&set" in one menu clash on s.
            EXPECT_TRUE(mnemonics.insert(wxTolower(label[amp + 1])).second) << label;
        }
    }
}
