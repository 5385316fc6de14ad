// SPDX-License-Identifier: GPL-3.0-or-later
// The file steps of "Import dictionary…" (backup/DictionaryUpdate.h) on
// plain files in a folder of their own: the swap keeps the file replaced,
// with its journal files, as the one backup of the last update; a swap
// without a finished import, or one that cannot move the file, leaves the
// database where and as it was.
#include "backup/DictionaryUpdate.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class DictionaryUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = wxFileName::CreateTempFileName("vokabo-update-");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        plan = backup::PlanDictionaryUpdate(folder + "/vokabo", folder + "/dict.sqlite", folder + "/new.edict");
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    static void Write(const wxString& path, const std::string& text)
    {
        std::ofstream(path.fn_str(), std::ios::binary) << text;
    }
    static std::string Read(const wxString& path)
    {
        std::ifstream file(path.fn_str(), std::ios::binary);
        return file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string("(none)");
    }

    wxString folder;
    backup::UpdatePlan plan;
};

TEST_F(DictionaryUpdateTest, TheNewFileTakesThePlaceAndTheOldOneWithItsJournalStaysBesideIt)
{
    Write(plan.database, "old words");
    Write(plan.database + "-wal", "old journal");
    Write(plan.previous, "the update before");
    Write(plan.previous + "-shm", "its index");
    Write(plan.staging, "new words");
    Write(plan.snapshot, "copy");

    backup::RemoveBeforeSwap(plan);
    EXPECT_EQ(Read(plan.database), "old words") << "the database is never touched before the swap";
    EXPECT_FALSE(wxFileExists(plan.snapshot));
    EXPECT_FALSE(wxFileExists(plan.previous + "-shm"));

    backup::PutUpdateInPlace(plan);
    EXPECT_EQ(Read(plan.database), "new words");
    EXPECT_FALSE(wxFileExists(plan.database + "-wal")) << "the old journal would be read into the new file";
    EXPECT_EQ(Read(plan.previous), "old words");
    EXPECT_EQ(Read(plan.previous + "-wal"), "old journal");
    EXPECT_FALSE(wxFileExists(plan.staging));
}

TEST_F(DictionaryUpdateTest, WithoutAFinishedImportTheSwapLeavesTheDatabaseAsItWas)
{
    Write(plan.database, "old words");
    EXPECT_THROW(backup::PutUpdateInPlace(plan), StoreError);
    EXPECT_EQ(Read(plan.database), "old words");
    EXPECT_FALSE(wxFileExists(plan.previous));

    // An import cancelled or refused: what it left goes, the database stays.
    Write(plan.staging, "half of the new words");
    Write(plan.staging + "-journal", "its journal");
    Write(plan.snapshot, "copy");
    backup::RemoveUpdateLeftovers(plan);
    for (const wxString& left : {plan.staging, plan.staging + "-journal", plan.snapshot})
        EXPECT_FALSE(wxFileExists(left)) << left;
    EXPECT_EQ(Read(plan.database), "old words");
}

TEST_F(DictionaryUpdateTest, TheFilesOfAnUpdateLieBesideTheDatabaseAndAreNotItsOwnName)
{
    const wxString databaseFolder = wxFileName(plan.database).GetPath();
    for (const wxString& path : {plan.snapshot, plan.staging, plan.previous}) {
        SCOPED_TRACE(path.utf8_string());
        // Beside it: a rename, never a copy across disks.
        EXPECT_EQ(wxFileName(path).GetPath(), databaseFolder);
        EXPECT_NE(path, plan.database);
    }
    // No importer beside a program in an empty folder, and no dictionary.
    EXPECT_FALSE(backup::UpdateObstacle(plan).empty());
}

} // namespace
