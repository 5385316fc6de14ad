// SPDX-License-Identifier: GPL-3.0-or-later
// "Import dictionary…" on the real window: the built importer run on a
// small EDICT file with its progress dialog, the new word list put in place
// as the application object does it, the window opened again on it. The
// file dialog is the one part stood in for (the face's chooser).
#include "GuiTest.h"

#include "backup/Restore.h"
#include "faces/ImportFace.h"
#include "mainwindow/StudyFaces.h"
#include "ui/RestoreRequest.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Four nouns; the update adds a fifth and gives 学校 a further meaning.
const char* const oldEdict = "学校 [がっこう] /(n) school/(P)/\n"
                             "先生 [せんせい] /(n) teacher/(P)/\n"
                             "今日 [きょう] /(n) today/(P)/\n"
                             "写真 [しゃしん] /(n) photograph/(P)/\n";
const char* const newEdict = "学校 [がっこう] /(n) school/(P)/\n"
                             "先生 [せんせい] /(n) teacher/(P)/\n"
                             "今日 [きょう] /(n) today/(P)/\n"
                             "写真 [しゃしん] /(n) photograph/(P)/\n"
                             "電車 [でんしゃ] /(n) train/(P)/\n";

// A file's bytes, compared without printing them.
std::string Bytes(const wxString& path)
{
    std::ifstream file(path.fn_str(), std::ios::binary);
    return file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string("(missing)");
}

class ImportGuiTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        wxTheApp->Bind(vokaboEVT_PUT_UPDATE_IN_PLACE, &ImportGuiTest::OnUpdateRequest, this);
    }
    void TearDown() override
    {
        wxTheApp->Unbind(vokaboEVT_PUT_UPDATE_IN_PLACE, &ImportGuiTest::OnUpdateRequest, this);
        GuiTest::TearDown();
    }
    void OnUpdateRequest(wxCommandEvent& event) { updateRequests.push_back(event.GetString()); }

    static void WriteText(const wxString& path, const char* text)
    {
        std::ofstream(path.fn_str(), std::ios::binary) << text;
    }
    // The word database as the first start makes it: built by the importer.
    void BuildDatabase(const char* edict)
    {
        WriteText(Folder() + "/first.edict", edict);
        const wxString importer = wxString(VOKABO_BINARY_DIR) + "/tools/import/vokabo-import";
        ASSERT_EQ(backup::RunImporter({importer, "--quiet", Folder() + "/first.edict", DbPath()}).exitStatus, 0);
        wxSQLite3Database db;
        db.Open(DbPath());
        db.ExecuteUpdate("UPDATE pref SET pref = 0");
    }
    // "Import dictionary…" with the file dialog answered with path.
    void Import(const wxString& path)
    {
        frame->Faces().importDictionary.ChooseDictionaryWith([path](wxWindow&) { return path; });
        Tool("menu_import_dictionary");
    }
    // What the application object does with the request.
    void PutInPlaceAndOpen()
    {
        ASSERT_EQ(updateRequests.size(), 1u);
        CloseWindow();
        replaced = Bytes(DbPath());
        ExpectMessage done({"now built from", "before-update"});
        wxTEST_DIALOG(EXPECT_TRUE(PutImportedDictionaryInPlace(DbPath(), updateRequests[0])), done);
        ASSERT_NE(Open(), nullptr);
    }
    wxString Kanji(int id) const
    {
        wxSQLite3Database db;
        db.Open(DbPath());
        wxSQLite3Statement query = db.PrepareStatement("SELECT kanji FROM kanji WHERE main_id = ?");
        query.Bind(1, id);
        wxSQLite3ResultSet row = query.ExecuteQuery();
        return row.NextRow() ? row.GetAsString(0) : wxString();
    }
    int RatingOf(const char* kanji) const
    {
        return QueryInt(DbPath(), wxString::FromUTF8("SELECT max(frequency_id) FROM main JOIN kanji ON kanji.main_id = "
                                                     "main.id WHERE kanji = '") +
                                      wxString::FromUTF8(kanji) + "'");
    }
    int Count(const char* query) const
    {
        return QueryInt(DbPath(), "SELECT count(*) FROM (" + wxString::FromUTF8(query) + ")");
    }

    std::vector<wxString> updateRequests;
    std::string replaced; // the word database as the last update found it
};

TEST_F(ImportGuiTest, AnUpdateAddsTheNewWordsKeepsTheRatingsAndComesBackToTheSameWord)
{
    BuildDatabase(oldEdict);
    WriteText(Folder() + "/new.edict", newEdict);
    ASSERT_NE(Open(), nullptr);
    Click("ID_BUTTON3");
    Click("ID_NEXT");
    Click("ID_BUTTON4");
    const wxString shown = Kanji(static_cast<int>(frame->CurrentWordId()));
    ASSERT_FALSE(shown.empty());

    Import(Folder() + "/new.edict");
    PutInPlaceAndOpen();

    EXPECT_EQ(Count("SELECT * FROM kanji WHERE kanji = '電車'"), 1) << "the new word is there";
    EXPECT_EQ(Count("SELECT * FROM main"), 5);
    // The first two cards of the noun deck, in the order of the file.
    EXPECT_EQ(RatingOf("学校"), 3);
    EXPECT_EQ(RatingOf("先生"), 4);
    EXPECT_EQ(RatingOf("今日"), 0);
    EXPECT_EQ(Kanji(static_cast<int>(frame->CurrentWordId())), shown) << "back at the learner's place";
    // The file replaced, as it was, beside the new one; nothing else left.
    EXPECT_TRUE(Bytes(DbPath() + ".before-update") == replaced);
    EXPECT_FALSE(wxFileExists(Folder() + "/.dict.sqlite.updating"));
    EXPECT_FALSE(wxFileExists(Folder() + "/.dict.sqlite.update-source"));

    // The next update keeps only the file it replaces.
    const std::string first = replaced;
    updateRequests.clear();
    Import(Folder() + "/new.edict");
    PutInPlaceAndOpen();
    EXPECT_TRUE(Bytes(DbPath() + ".before-update") == replaced);
    EXPECT_FALSE(replaced == first);
    EXPECT_EQ(RatingOf("先生"), 4);
}

// Cancel in the progress dialog while the importer reads Debian's EDICT
// (long enough to be cancelled for sure), and a file the importer refuses:
// the word database stays byte for byte as it was and nothing is asked of
// the application object.
TEST_F(ImportGuiTest, ACancelledOrFailedImportLeavesTheWordDatabaseAsItWas)
{
    if (!wxFileExists(backup::installedDictionary))
        GTEST_SKIP() << "needs the edict package";
    BuildDatabase(oldEdict);
    WriteText(Folder() + "/garbage.edict", "\x01\x02 not a dictionary\n");
    ASSERT_NE(Open(), nullptr);
    Click("ID_BUTTON2");
    // The file as the window leaves it, and the window again.
    CloseWindow();
    const std::string before = Bytes(DbPath());
    ASSERT_NE(Open(), nullptr);

    // The Cancel button of the progress dialog, clicked once it is up.
    bool cancelled = false;
    wxTimer clicker;
    clicker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* progress = dynamic_cast<wxGenericProgressDialog*>(window);
            wxWindow* cancel = progress != nullptr ? progress->FindWindow(wxID_CANCEL) : nullptr;
            if (cancel == nullptr || cancelled)
                continue;
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->ProcessWindowEvent(click);
            cancelled = true;
        }
    });
    clicker.Start(10);
    Import(backup::installedDictionary);
    clicker.Stop();
    EXPECT_TRUE(cancelled) << "no progress dialog with a Cancel button";

    ExpectMessage refused({"could not be imported", "stays as it was"});
    wxTEST_DIALOG(Import(Folder() + "/garbage.edict"), refused);

    EXPECT_TRUE(updateRequests.empty());
    CloseWindow();
    EXPECT_TRUE(Bytes(DbPath()) == before) << "the word database changed";
    EXPECT_FALSE(wxFileExists(Folder() + "/.dict.sqlite.updating"));
    EXPECT_FALSE(wxFileExists(Folder() + "/.dict.sqlite.update-source"));
    EXPECT_FALSE(wxFileExists(DbPath() + ".before-update"));
}

// The whole of Debian's EDICT (EUC-JP) imported onto a word list built from
// the small file: the dictionary's words all there, the ratings given
// through the window carried to the same words in it.
TEST_F(ImportGuiTest, DebiansEdictBecomesTheWordListWithTheRatingsCarried)
{
    if (!wxFileExists(backup::installedDictionary))
        GTEST_SKIP() << "needs the edict package";
    BuildDatabase(oldEdict);
    ASSERT_NE(Open(), nullptr);
    Click("ID_BUTTON3");
    Click("ID_NEXT");
    Click("ID_BUTTON4");

    Import(backup::installedDictionary);
    PutInPlaceAndOpen();

    EXPECT_GT(Count("SELECT * FROM main"), 150000);
    EXPECT_EQ(RatingOf("学校"), 3);
    EXPECT_EQ(RatingOf("先生"), 4);
    EXPECT_EQ(Count("SELECT * FROM main WHERE frequency_id > 0"), 2);
}

} // namespace
