// SPDX-License-Identifier: GPL-3.0-or-later
// Backups on the full dictionary with a year's work in it: 50,000 words
// rated, viewed and under review, 500,000 review log rows. It times
//   - a backup on its own thread while this thread does what the window
//     does meanwhile: a view count written every 10 ms through the window's
//     own connection; the longest of those writes, and the longest gap
//     between two of them, is the stall a learner would feel (goal under
//     50 ms);
//   - the backup quit writes, on the window's thread (goal: quit under 1 s
//     with it), and quit's check when nothing changed;
//   - the restore of that backup through the importer onto the full EDICT;
// and gives the backup's size beside the database's.
//
//   vokabo_backup_bench DICT.sqlite [DICTIONARY]
#include "backup/BackupFile.h"
#include "backup/Restore.h"
#include "bench/Median.h"
#include "bench/ReferenceWork.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::Ms;
using benchtiming::TimeMs;

constexpr int learnerWords = 50000;
constexpr int logRowsPerWord = 10;
constexpr int runs = 3;
constexpr double stallGoalMs = 50;
constexpr double quitGoalMs = 1000;

// A year's work: ratings and views, a memory state and ten reviews for
// each of the first learnerWords words, a deleted word in a hundred.
void PutAYearsWork(WordDatabase& db)
{
    db.EnsureFeatureTables();
    WordDatabase::Transaction seeding(db);
    // Exactly this work, whatever the copied file held.
    db.Execute("DELETE FROM review_log", {});
    db.Execute("DELETE FROM memory_state", {});
    db.Execute("UPDATE main SET frequency_id = 0, nbview = 0", {});
    db.Execute("UPDATE main SET frequency_id = 1 + id % 4, nbview = 1 + id % 9 WHERE id <= ?1",
               {static_cast<long long>(learnerWords)});
    db.Execute("INSERT INTO memory_state (main_id, stability, difficulty, due, last_review, reps, lapses) "
               "SELECT id, 5.0, 5.0, 1797000000 + id, 1796000000, 10, 1 FROM main WHERE id <= ?1",
               {static_cast<long long>(learnerWords)});
    wxSQLite3Statement logRow = db.Connection().PrepareStatement(
        "INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (?1, ?2, ?3, ?4)");
    for (int word = 1; word <= learnerWords; ++word) {
        for (int k = 0; k < logRowsPerWord; ++k) {
            logRow.Bind(1, word);
            logRow.Bind(2, static_cast<wxLongLong>(1765000000LL + k * 36 * 86400LL + word));
            logRow.Bind(3, 1 + (word + k) % 4);
            logRow.Bind(4, k == 0 ? 0.0 : 36.0);
            logRow.ExecuteUpdate();
            logRow.Reset();
        }
    }
    seeding.Commit();
}

struct StallRun {
    double backupMs = 0;
    double longestWriteMs = 0;
    double longestGapMs = 0;
    int writes = 0;
};

// The backup on a thread; the view counts written here meanwhile, one
// every 10 ms, as a learner stepping quickly through cards.
StallRun BackupWhileStudying(const wxString& database, const backup::BackupSettings& settings, std::time_t at)
{
    WordDatabase window;
    window.Open(database);
    std::atomic<bool> done{false};
    StallRun run;
    const Clock::time_point started = Clock::now();
    std::thread worker([&] {
        backup::WriteBackup(database, settings, at, {backup::IfUnchanged::writeAnyway});
        run.backupMs = Ms(Clock::now() - started);
        done = true;
    });
    Clock::time_point last = Clock::now();
    for (long long word = 1; !done; ++word) {
        const Clock::time_point before = Clock::now();
        window.Execute("UPDATE main SET nbview = nbview + 1 WHERE id = ?1", {word});
        const Clock::time_point after = Clock::now();
        run.longestWriteMs = std::max(run.longestWriteMs, Ms(after - before));
        run.longestGapMs = std::max(run.longestGapMs, Ms(after - last) - 10.0);
        last = after;
        ++run.writes;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    worker.join();
    return run;
}

wxString SizeText(const wxString& path)
{
    return wxString::Format("%.1f MB", static_cast<double>(wxFileName::GetSize(path).ToDouble()) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DICT.sqlite [DICTIONARY]\n", argv[0]);
        return 2;
    }
    const std::string dictionary = argc > 2 ? argv[2] : backup::installedDictionary;
    WorkingCopies copies(argv[1]);
    const wxString database = wxString::FromUTF8(copies.Indexed("backup"));
    {
        WordDatabase db;
        db.Open(database);
        PutAYearsWork(db);
    }
    backup::BackupSettings settings;
    settings.folder = wxString::FromUTF8(copies.Folder()) + "/backups";
    settings.rule = backup::RotationRule{100, 0, 0};

    const auto referenceStart = Clock::now();
    ReferenceWork();
    std::printf("reference work: %.0f ms\n", Ms(Clock::now() - referenceStart));
    std::printf("database: %s, %d words rated and under review, %d review log rows\n",
                static_cast<const char*>(SizeText(database).utf8_str()), learnerWords, learnerWords * logRowsPerWord);

    std::vector<double> backupMs, writeMs, gapMs;
    std::time_t at = 1797600000;
    for (int i = 0; i < runs; ++i) {
        const StallRun run = BackupWhileStudying(database, settings, at++);
        backupMs.push_back(run.backupMs);
        writeMs.push_back(run.longestWriteMs);
        gapMs.push_back(run.longestGapMs);
        std::printf("background backup %d: %.0f ms; %d view counts written meanwhile, the longest %.1f ms, the "
                    "longest wait past the 10 ms rhythm %.1f ms\n",
                    i + 1, run.backupMs, run.writes, run.longestWriteMs, run.longestGapMs);
    }
    const double stall = std::max(Median(writeMs), Median(gapMs));
    std::printf("background backup: median %.0f ms; longest stall of the window's thread, median of %d runs: "
                "%.1f ms (goal under %.0f ms: %s)\n",
                Median(backupMs), runs, stall, stallGoalMs, stall < stallGoalMs ? "met" : "NOT met");

    std::vector<double> quitMs, unchangedMs;
    wxString newest;
    for (int i = 0; i < runs; ++i) {
        {
            WordDatabase window;
            window.Open(database);
            window.Execute("UPDATE main SET nbview = nbview + 1 WHERE id = ?1", {static_cast<long long>(i + 7)});
        }
        const Clock::time_point started = Clock::now();
        newest = backup::WriteBackup(database, settings, at++).path;
        quitMs.push_back(Ms(Clock::now() - started));
        const Clock::time_point again = Clock::now();
        backup::WriteBackup(database, settings, at++);
        unchangedMs.push_back(Ms(Clock::now() - again));
    }
    std::printf("backup at quit (after a change): median %.0f ms (goal: quit under %.0f ms with it: %s); "
                "quit with nothing changed since the last backup: median %.0f ms\n",
                Median(quitMs), quitGoalMs, Median(quitMs) < quitGoalMs ? "met" : "NOT met", Median(unchangedMs));
    std::printf("backup size: %s (the database: %s)\n", static_cast<const char*>(SizeText(newest).utf8_str()),
                static_cast<const char*>(SizeText(database).utf8_str()));

    // The built importer, found as the program finds it.
    const wxString command = backup::FindImporter(wxString::FromUTF8(argv[0]));
    if (command.empty() || !wxFileExists(wxString::FromUTF8(dictionary))) {
        std::printf("restore: skipped (no importer or no %s)\n", dictionary.c_str());
        return 0;
    }
    std::vector<double> restoreMs;
    const wxString restored = wxString::FromUTF8(copies.Folder()) + "/restored.sqlite";
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point started = Clock::now();
        const backup::ImporterRun run = backup::RunImporter(
            {command, "--quiet", "--force", "--keep-progress", newest, wxString::FromUTF8(dictionary), restored});
        restoreMs.push_back(Ms(Clock::now() - started));
        if (run.exitStatus != 0) {
            std::printf("restore failed: %s\n", run.errors.c_str());
            return 1;
        }
    }
    WordDatabase check;
    check.Open(restored);
    long long carried = 0;
    check.ForEachRow("SELECT count(*) FROM main WHERE frequency_id <> 0", {},
                     [&](const SqlRow& row) { carried = row.Int64(0); });
    std::printf("restore of the backup onto %s (the word tables built anew, the backup carried in): median %.0f ms; "
                "%lld of %d rated words back\n",
                dictionary.c_str(), Median(restoreMs), carried, learnerWords);
    return 0;
}
