// SPDX-License-Identifier: GPL-3.0-or-later
// "Sync folder…" on the real main window: off until a folder is chosen (no
// journal, no line under the card); once chosen, this computer's ratings go
// to its journal there, and another computer's journal is applied at start
// and as soon as it changes in the folder, with the line saying so.
#include "GuiTest.h"

#include "sync/Event.h"
#include "sync/JournalFile.h"

#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/stattext.h>

#include <fstream>
#include <sstream>

namespace {

const FixtureWord school{2, {L"学校"}, {L"がっこう"}, {L"school"}, {L"&n;"}};
const FixtureWord teacher{3, {L"先生"}, {L"せんせい"}, {L"teacher"}, {L"&n;"}};
const std::string otherDevice = "feedfacefeedface";

// The folder dialog, answered with a folder.
class ExpectFolder : public wxExpectModalBase<wxDirDialog> {
public:
    explicit ExpectFolder(wxString folder) : folder(std::move(folder)) {}

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        // The GTK dialog takes its path from the widget only when the
        // learner accepts it; the path it returns is the base class's.
        dialog->wxDirDialogBase::SetPath(folder);
        return wxID_OK;
    }

private:
    wxString folder;
};

class SyncTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        syncFolder = Folder() + "/synced";
        wxMkdir(syncFolder);
    }

    // Another computer's rating of teacher, as its journal holds it.
    void WriteOtherJournal(int rating)
    {
        synced::Event event;
        event.id = {otherDevice, 1};
        event.at = 1760000000;
        event.kind = synced::EventKind::rating;
        event.word.writtenForms = {"先生"};
        event.word.readings = {"せんせい"};
        event.word.glosses = {"teacher"};
        event.value = rating;
        std::ofstream(syncFolder.utf8_string() + "/" + synced::JournalFileName(otherDevice), std::ios::binary)
            << synced::FormatLine(event);
    }

    std::vector<wxString> Journals()
    {
        wxArrayString files;
        wxDir::GetAllFiles(syncFolder, &files, "*.journal");
        return {files.begin(), files.end()};
    }

    int Rating(int id) { return QueryInt(DbPath(), wxString::Format("SELECT frequency_id FROM main WHERE id = %d", id)); }
    bool StatusShown() const { return Control("ID_SYNCSTATUS")->IsShown(); }

    wxString syncFolder;
    // The file watcher works in the active event loop, as in the program;
    // the tests' Yield runs its sources.
    wxGUIEventLoop loop;
    wxEventLoopActivator activeLoop{&loop};
};

TEST_F(SyncTest, WithoutAFolderNothingIsJournaledAndNoLineIsShown)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(StatusShown());
    Click("ID_BUTTON2");
    EXPECT_EQ(Rating(2), 2);
    EXPECT_EQ(QueryInt(DbPath(), "SELECT count(*) FROM sync_event"), 0);
    EXPECT_TRUE(Journals().empty());
}

TEST_F(SyncTest, AChosenFolderKeepsTheRatingsAndAppliesTheOtherComputersJournal)
{
    WriteDatabase({school, teacher});
    ASSERT_NE(Open(), nullptr);
    wxTEST_DIALOG(Tool("tsync"), ExpectFolder(syncFolder));
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(Label("ID_SYNCSTATUS"), "Other computers: nothing applied yet");

    Click("ID_BUTTON3");
    const std::vector<wxString> journals = Journals();
    ASSERT_EQ(journals.size(), 1u);
    std::ifstream journal(journals[0].utf8_string());
    std::string line;
    ASSERT_TRUE(std::getline(journal, line));
    const std::optional<synced::Event> kept = synced::ParseLine(line);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value, 3);
    EXPECT_EQ(kept->word.glosses, std::vector<std::string>{"school"});
    EXPECT_EQ(synced::DeviceOfFileName(wxFileName(journals[0]).GetFullName().utf8_string()), kept->id.device);

    // The other computer's journal arrives while the window is open.
    WriteOtherJournal(4);
    bool applied = false;
    for (int wait = 0; wait < 10 && !applied; ++wait)
        applied = RunUntil([&] { return Rating(3) == 4; });
    EXPECT_TRUE(applied) << "applied by the watcher";
    EXPECT_TRUE(Label("ID_SYNCSTATUS").StartsWith("Other computers: 1 event applied at ")) << Label("ID_SYNCSTATUS");
}

TEST_F(SyncTest, AtStartTheOtherComputersJournalIsApplied)
{
    WriteDatabase({school, teacher});
    {
        FixtureDatabase db(DbPath());
        db.Sql("INSERT INTO setting (name, value) VALUES ('sync.folder', '" + syncFolder + "')");
    }
    WriteOtherJournal(1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Rating(3), 1);
    EXPECT_TRUE(Label("ID_SYNCSTATUS").StartsWith("Other computers: 1 event applied at "));

    // Stopping leaves the folder alone and the ratings here.
    wxTEST_DIALOG(Tool("tsync"), ExpectMessage({"stop syncing"}, {}, wxID_NO));
    EXPECT_FALSE(StatusShown());
    Click("ID_BUTTON2");
    EXPECT_TRUE(Journals().size() == 1u) << "no journal of this computer";
}

} // namespace
