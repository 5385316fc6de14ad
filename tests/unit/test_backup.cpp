// SPDX-License-Identifier: GPL-3.0-or-later
// Backups of the learner's part: which the rotation keeps, what a backup
// holds, when one is written, and what a killed write leaves.
#include "backup/BackgroundWriter.h"
#include "backup/BackupFile.h"
#include "backup/Rotation.h"
#include "store/Schema.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TestName.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <set>
#include <vector>

namespace {

// The texts below are UTF-8, which the C locale of a test would not read.
wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

constexpr std::time_t hour = 3600;
constexpr std::time_t day = 24 * hour;
// Saturday 19 December 2026, 12:00 UTC.
constexpr std::time_t noon = 1797681600;

// One row of the table. The rule's three numbers are, in order, how many newest backups, how many
// days and how many weeks to count. The name also becomes the gtest case name once TestName has
// turned its punctuation and spaces into '_', so two rows must still differ after that.
struct RotationCase {
    const char* name;
    backup::RotationRule rule;
    // A negative number is a time after noon: -5 gives 17:00.
    std::vector<std::time_t> hoursAgo;  // the backups' times, hours before noon
    std::set<std::time_t> keptHoursAgo;
};

// gtest prints a parameter through this operator, so a failing case shows its name and not the raw
// bytes of the struct. It must stay in the namespace of RotationCase to be found.
std::ostream& operator<<(std::ostream& out, const RotationCase& c)
{
    return out << c.name;
}

class RotationTest : public ::testing::TestWithParam<RotationCase> {};

// Both lists of hours are turned into times and compared as sets, so neither the order of the
// backups nor a repeated time matters to the expected result. With rule {2, 3, 0}, 0 and 1 stay as
// the last two; then the newest of today (0 again), of yesterday (13) and of two days ago (37)
// stay, while 2, 20 and 200 go.
TEST_P(RotationTest, KeepsTheNewestThenOneADayThenOneAWeek)
{
    const RotationCase& c = GetParam();
    std::vector<std::time_t> taken;
    for (const std::time_t ago : c.hoursAgo)
        taken.push_back(noon - ago * hour);
    std::set<std::time_t> expected;
    for (const std::time_t ago : c.keptHoursAgo)
        expected.insert(noon - ago * hour);
    EXPECT_EQ(backup::BackupsToKeep(taken, noon, c.rule), expected);
}

// Days are counted from midnight (UTC here): noon is 12 hours into today,
// so 13 hours ago is yesterday 23:00.
INSTANTIATE_TEST_SUITE_P(
    Table, RotationTest,
    ::testing::Values(
        RotationCase{"fewer than the last count: all stay", {10, 7, 4}, {0, 1, 2}, {0, 1, 2}},
        RotationCase{"only the last three of one morning", {3, 0, 0}, {0, 1, 2, 3, 4, 5}, {0, 1, 2}},
        // Today: 0..5; yesterday 13, 20; two days ago 37; eight days ago 200.
        RotationCase{"the newest of each day beside the last two",
                     {2, 3, 0},
                     {0, 1, 2, 13, 20, 37, 200},
                     {0, 1, 13, 37}},
        RotationCase{"a day without backups keeps nothing in its place",
                     {1, 3, 0},
                     {0, 62, 63},
                     {0}},
        // Week 0 is days 0..-6 (up to 156 hours ago), week 1 days -7..-13.
        RotationCase{"the newest of each week past the daily ones",
                     {1, 1, 3},
                     {0, 100, 170, 180, 340, 600},
                     {0, 170, 340}},
        RotationCase{"nothing older than the weeks counted",
                     {1, 7, 4},
                     {0, 24 * 40},
                     {0}},
        RotationCase{"a backup from after now counts for the last ones only",
                     {1, 1, 1},
                     {-5, 1},
                     {-5, 1}},
        RotationCase{"the same time twice is one backup", {2, 0, 0}, {3, 3, 4}, {3, 4}}),
    [](const auto& info) { return TestName(info.param.name); });

// The same two times fall on one day or on two, depending on the offset. 20 hours before noon is
// 16:00 UTC on the 18th, which at UTC+9 is already 01:00 on the 19th, while 22 hours before is
// 23:00 on the 18th. With offset 0 both lie on the 18th, and just the later one stays.
TEST(RotationTest, DaysFollowTheLocalOffset)
{
    // At UTC+9 noon UTC is 21:00; 22 hours ago is 23:00 the day before.
    const std::vector<std::time_t> taken = {noon - 20 * hour, noon - 22 * hour};
    const backup::RotationRule oneADay{0, 2, 0};
    EXPECT_EQ(backup::BackupsToKeep(taken, noon, oneADay, 9 * hour),
              (std::set<std::time_t>{noon - 20 * hour, noon - 22 * hour}));
    EXPECT_EQ(backup::BackupsToKeep(taken, noon, oneADay, 0), (std::set<std::time_t>{noon - 20 * hour}));
}

// The name carries the time in UTC down to the second, and reading it gives the same time back.
// The rejected names are a time without seconds, a month 13, a name without a time, an unfinished
// write and an SQLite companion file: none of them may be taken for a backup.
TEST(BackupNameTest, ReadsBackTheTimeItWasNamedFor)
{
    EXPECT_EQ(backup::BackupFileName(noon), "dict-20261219-120000.sqlite");
    EXPECT_EQ(backup::BackupTime("dict-20261219-120000.sqlite"), std::optional<std::time_t>(noon));
    for (const char* other : {"dict-20261219-1200.sqlite", "dict-20261319-120000.sqlite", "dict.sqlite",
                              ".partial-12-dict-20261219-120000.sqlite", "dict-20261219-120000.sqlite-wal"})
        EXPECT_FALSE(backup::BackupTime(other).has_value()) << other;
}

// A word database of five words: 2 rated, 3 viewed, 4 reviewed, 5 on
// display at quit, 1 untouched; a deleted word 9 and a setting.
class BackupFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-backup-");
        // The folder is not made here: WriteBackup makes it when it is missing. A test that puts
        // its own files there first has to create it.
        folder = path + "-backups";
        wxSQLite3Database file;
        file.Open(path);
        CreateWordSchema(file);
        for (int id = 1; id <= 5; ++id) {
            file.ExecuteUpdate(wxString::Format("INSERT INTO main (id) VALUES (%d)", id));
            file.ExecuteUpdate(wxString::Format(U("INSERT INTO kanji VALUES (%d, '漢%d'), (%d, '字%d')"), id, id, id, id));
            file.ExecuteUpdate(wxString::Format(U("INSERT INTO hirakata VALUES (%d, 'かな%d')"), id, id));
            file.ExecuteUpdate(wxString::Format("INSERT INTO english VALUES (%d, 'gloss %d'), (%d, 'more %d')", id, id, id, id));
        }
        // Each word gets one reason to be in a backup, so a test can tell which reason failed. The
        // quitstate rows are updated and not inserted, because CreateWordSchema has already put
        // them in. Row 4 names word 5, the one on display; the 1 in row 5 is not a word's id, and
        // word 1 must stay out of the backup.
        file.ExecuteUpdate(U("UPDATE main SET frequency_id = 3 WHERE id = 2; UPDATE main SET nbview = 7 WHERE id = 3;"
                           "INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (4, 100, 3, 0);"
                           "INSERT INTO memory_state VALUES (4, 3.1, 5.2, 86400, 100, 1, 0);"
                           "INSERT INTO deleted_word VALUES (9, '消', 'けす', 50);"
                           "INSERT INTO setting VALUES ('recall.hide_answer', '1');"
                           "UPDATE quitstate SET quitstate = 5 WHERE id = 4; UPDATE quitstate SET quitstate = 1 WHERE id = 5;"));
        file.Close();
        settings.folder = folder;
    }
    void TearDown() override
    {
        RemoveScratchDatabase(path);
        // Recursive, since the folder still holds the backups the test wrote.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }

    // Each row becomes one string with its columns joined by "|", such as "2|3|0", so that a whole
    // result can be compared with a list of texts. The file is opened read-only, so looking at a
    // database or backup cannot change what a later step compares.
    std::vector<wxString> Rows(const wxString& file, const wxString& sql)
    {
        WordDatabase db;
        db.Open(file, WordDatabase::OpenMode::readOnly);
        std::vector<wxString> rows;
        db.ForEachRow(sql, {}, [&](const SqlRow& row) {
            wxString text;
            for (int column = 0; column < row.ColumnCount(); ++column)
                text += (column ? "|" : "") + row.Text(column);
            rows.push_back(text);
        });
        return rows;
    }

    // Uses a connection of its own and closes it, so the change is in the file before WriteBackup
    // reads it. The text may hold several statements.
    void Change(const wxString& sql)
    {
        wxSQLite3Database file;
        file.Open(path);
        file.ExecuteUpdate(sql);
        file.Close();
    }

    std::vector<wxString> FolderFiles()
    {
        std::vector<wxString> names;
        wxDir dir(folder);
        wxString name;
        // Without wxDIR_HIDDEN the names that begin with a dot, those of unfinished writes, would
        // be missing from the list.
        for (bool found = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); found; found = dir.GetNext(&name))
            names.push_back(name);
        // A directory is read in no fixed order; sorting lets the tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    wxString path;
    wxString folder;
    backup::BackupSettings settings;
};

TEST_F(BackupFileTest, HoldsTheLearnersWordsWithTheirTextsAndTheLearnerTables)
{
    const backup::WriteResult result = backup::WriteBackup(path, settings, noon);
    ASSERT_TRUE(result.written);
    EXPECT_EQ(result.path, wxFileName(folder, "dict-20261219-120000.sqlite").GetFullPath());
    // Word 1 has texts but no rating, view, review or place on display, so it is left out and four
    // of the five words remain.
    EXPECT_EQ(Rows(result.path, "SELECT id, frequency_id, nbview FROM main ORDER BY id"),
              (std::vector<wxString>{"2|3|0", "3|0|7", "4|0|0", "5|0|0"}));
    // Both written forms must come back in their original order, which is why the query sorts by
    // rowid.
    EXPECT_EQ(Rows(result.path, "SELECT main_id, kanji FROM kanji WHERE main_id = 2 ORDER BY rowid"),
              (std::vector<wxString>{U("2|漢2"), U("2|字2")}));
    EXPECT_EQ(Rows(result.path, "SELECT main_id, english FROM english WHERE main_id = 4 ORDER BY rowid"),
              (std::vector<wxString>{"4|gloss 4", "4|more 4"}));
    EXPECT_EQ(Rows(result.path, "SELECT count(*) FROM hirakata"), (std::vector<wxString>{"4"}));
    EXPECT_EQ(Rows(result.path, "SELECT main_id, grade FROM review_log"), (std::vector<wxString>{"4|3"}));
    EXPECT_EQ(Rows(result.path, "SELECT main_id, reps FROM memory_state"), (std::vector<wxString>{"4|1"}));
    EXPECT_EQ(Rows(result.path, "SELECT main_id, kanji FROM deleted_word"), (std::vector<wxString>{U("9|消")}));
    EXPECT_EQ(Rows(result.path, "SELECT name, value FROM setting"), (std::vector<wxString>{"recall.hide_answer|1"}));
    EXPECT_EQ(Rows(result.path, "SELECT id, quitstate FROM quitstate WHERE id IN (4, 5) ORDER BY id"),
              (std::vector<wxString>{"4|5", "5|1"}));

    const std::vector<backup::ListedBackup> listed = backup::ListBackups(folder);
    ASSERT_EQ(listed.size(), 1u);
    ASSERT_TRUE(listed[0].summary);
    EXPECT_EQ(listed[0].takenAt, noon);
    // Word 2 alone has a rating other than 0; words 3 to 5 are in the backup for other reasons and
    // do not count as rated.
    EXPECT_EQ(listed[0].summary->ratedWords, 1);
    EXPECT_EQ(listed[0].summary->reviews, 1);
    EXPECT_EQ(listed[0].summary->deletions, 1);
}

TEST_F(BackupFileTest, IsWrittenOnlyWhenTheLearnersPartChanged)
{
    ASSERT_TRUE(backup::WriteBackup(path, settings, noon).written);
    // Nothing changed in the minute between, so no second file is written. The later time alone is
    // no reason for one.
    EXPECT_FALSE(backup::WriteBackup(path, settings, noon + 60).written);
    // Each of these is a change the next backup must hold.
    for (const char* change : {"UPDATE main SET frequency_id = 2 WHERE id = 1",
                               "UPDATE main SET nbview = nbview + 1 WHERE id = 3",
                               "UPDATE main SET frequency_id = 0 WHERE id = 1; UPDATE main SET frequency_id = 2 WHERE id = 4",
                               "INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (4, 200, 1, 0)",
                               "INSERT INTO deleted_word VALUES (10, 'x', 'y', 60)",
                               "UPDATE setting SET value = '0'",
                               "UPDATE quitstate SET quitstate = 3 WHERE id = 2"}) {
        SCOPED_TRACE(change);
        Change(change);
        // Static, so that the time moves on from one change to the next: the seven backups are
        // taken at noon + 180, 240 and so on up to 540 seconds. Each gets a file name of its own.
        // The third change moves a rating of 2 from word 1 to word 4, which leaves the number and
        // the sum of the ratings as they were, so comparing totals would miss it.
        static std::time_t at = noon + 120;
        at += 60;
        EXPECT_TRUE(backup::WriteBackup(path, settings, at).written);
        EXPECT_FALSE(backup::WriteBackup(path, settings, at + 30).written);
    }
    // The last backup already holds this state, so writeAnyway is what makes this one appear.
    EXPECT_TRUE(backup::WriteBackup(path, settings, noon + 9000, {backup::IfUnchanged::writeAnyway}).written);
}

TEST_F(BackupFileTest, RotatesAndRemovesWhatAKilledWriteLeft)
{
    settings.rule = backup::RotationRule{2, 0, 0};
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // A write killed an hour ago, and one that may still be running.
    const wxString stale = wxFileName(folder, ".partial-1-dict-20261219-110000.sqlite").GetFullPath();
    const wxString recent = wxFileName(folder, ".partial-2-dict-20261219-115900.sqlite").GetFullPath();
    // Each temporary wxFFile closes at the end of its statement, so the text is on disk before
    // SetTimes below. A write flushed later would replace the modification time set there.
    for (const wxString& file : {stale, recent})
        wxFFile(file, "w").Write("half");
    wxFileName(stale).SetTimes(nullptr, new wxDateTime(static_cast<time_t>(noon - hour)), nullptr);
    wxFileName(recent).SetTimes(nullptr, new wxDateTime(static_cast<time_t>(noon - 60)), nullptr);
    // Three forced backups one second apart. With a rule of {2, 0, 0} the one at 12:00:00 has to
    // go.
    for (int i = 0; i < 3; ++i)
        backup::WriteBackup(path, settings, noon + i, {backup::IfUnchanged::writeAnyway});
    // The hour-old partial file is gone and the minute-old one stays, since its writer may still
    // need it. It comes first because '.' sorts before 'd'.
    EXPECT_EQ(FolderFiles(), (std::vector<wxString>{".partial-2-dict-20261219-115900.sqlite",
                                                    "dict-20261219-120001.sqlite", "dict-20261219-120002.sqlite"}));
}

TEST_F(BackupFileTest, LeavesTheDatabaseAsItWas)
{
    const std::vector<wxString> before = Rows(path, "SELECT * FROM main ORDER BY id");
    backup::WriteBackup(path, settings, noon);
    EXPECT_EQ(Rows(path, "SELECT * FROM main ORDER BY id"), before);
    EXPECT_EQ(Rows(path, "SELECT count(*) FROM sqlite_temp_master"), (std::vector<wxString>{"0"}));
}

// An SQLite file starts with a fixed header, which 5000 times 'x' does not have. The bad file must
// neither stop the new backup nor drop out of the list: it is listed second, as the list runs from
// newest to oldest, with a problem text in place of a summary.
TEST_F(BackupFileTest, AFileThatIsNoDatabaseIsListedWithItsProblem)
{
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxFFile(wxFileName(folder, "dict-20261219-110000.sqlite").GetFullPath(), "w").Write(wxString('x', 5000));
    backup::WriteBackup(path, settings, noon);
    const std::vector<backup::ListedBackup> listed = backup::ListBackups(folder);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0].summary);
    EXPECT_FALSE(listed[1].summary);
    EXPECT_TRUE(listed[1].problem.Contains("not a database")) << listed[1].problem;
}

TEST(BackgroundWriterTest, RunsOneJobAtATimeAndWaitsForItWithinALimit)
{
    backup::BackgroundWriter writer;
    std::mutex gate;
    // The test holds the gate before the job starts, so the job blocks on its first line. That
    // makes the checks below certain and not a matter of timing.
    std::unique_lock<std::mutex> held(gate);
    std::atomic<int> ran{0};
    ASSERT_TRUE(writer.Start([&] {
        const std::lock_guard<std::mutex> wait(gate);
        ++ran;
    }));
    EXPECT_TRUE(writer.Running());
    // A job offered while another runs is refused, not queued. Had it run, ran would end at 12 and
    // not at 2.
    EXPECT_FALSE(writer.Start([&] { ran += 10; }));
    // The wait gives up after 50 ms and leaves the job running; the later wait still sees it
    // finish.
    EXPECT_FALSE(writer.WaitFor(std::chrono::milliseconds(50)));
    held.unlock();
    EXPECT_TRUE(writer.WaitFor(std::chrono::seconds(30)));
    EXPECT_FALSE(writer.Running());
    // After a finished job the same writer takes a new one.
    EXPECT_TRUE(writer.Start([&] { ++ran; }));
    EXPECT_TRUE(writer.WaitFor(std::chrono::seconds(30)));
    EXPECT_EQ(ran, 2);
}

TEST(BackgroundWriterTest, AnAbandonedJobOutlivesItsWriter)
{
    // Shared pointers, copied into the job, because the job may still run when this test has
    // returned; references to locals would then dangle.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto release = std::make_shared<std::atomic<bool>>(false);
    {
        backup::BackgroundWriter writer;
        writer.Start([finished, release] {
            while (!*release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *finished = true;
        });
        // After this the writer's destructor must not wait for the job: release is set only after
        // the scope ends, so a waiting destructor would hang here for good.
        writer.Abandon();
    }
    *release = true;
    // Polls for about three seconds at least, then lets the check below fail instead of hanging.
    for (int i = 0; i < 3000 && !*finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(*finished);
}

} // namespace
