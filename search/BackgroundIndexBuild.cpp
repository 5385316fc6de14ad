// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/BackgroundIndexBuild.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace search {

namespace {

// Between two steps the file is free for this long: a write of the window
// that waited for a step (WordDatabase tries again every millisecond) takes
// its turn here, before the next step takes the file again.
constexpr auto pauseBetweenSteps = std::chrono::milliseconds(3);

// The room a step must leave on the disk of the file: the window's own
// writes beside the build (a view count, a rating, the place at quit: some
// pages of the write-ahead log each) must not find the disk filled by an
// index it can do without. A step on the whole dictionary takes some
// 150 KB in the log and as much again in the file.
constexpr std::uintmax_t roomKeptForTheWindow = 2 * 1024 * 1024;

bool DiskKeepsRoom(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code failed;
    const std::filesystem::space_info space = std::filesystem::space(folder, failed);
    // A file system that does not tell is taken to have room.
    return failed || space.available >= roomKeptForTheWindow;
}

} // namespace

BackgroundIndexBuild::BackgroundIndexBuild(const wxString& path, IndexBuildEvents buildEvents, int wordsPerStep)
    : events(std::move(buildEvents))
{
    // The path crosses to the thread as plain bytes, no wxString shared.
    thread = std::thread(&BackgroundIndexBuild::Run, this, path.utf8_string(), wordsPerStep);
}

BackgroundIndexBuild::~BackgroundIndexBuild()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
}

void BackgroundIndexBuild::Run(const std::string& path, int wordsPerStep)
{
    try {
        WordDatabase db;
        db.Open(wxString::FromUTF8(path));
        // A step's commit need not wait for the disk while it holds the file:
        // the index is derived, and one lost to a power cut (the state row
        // with it) is built again. Only with the write-ahead log, which stays
        // sound either way; under the rollback journal (a folder that cannot
        // hold the log) the learner's rows could suffer, and it keeps FULL.
        bool writeAhead = false;
        db.ForEachText("PRAGMA journal_mode", [&writeAhead](const wxString& mode) { writeAhead = mode == "wal"; });
        if (writeAhead)
            db.Execute("PRAGMA synchronous = NORMAL");
        SearchIndexBuild build(db, wordsPerStep);
        bool more = true;
        while (more) {
            if (stopping)
                return;
            // Told as SQLite tells a full disk, and handled the same way.
            if (!DiskKeepsRoom(path))
                throw db.Failure(wxSQLite3Exception(SQLITE_FULL, "database or disk is full"));
            build.ReadAhead();
            {
                WordDatabase::Transaction step(db);
                more = build.Step();
                step.Commit();
            }
            // The step's pages into the file now, a few at a time: a
            // checkpoint of many steps at once floods the disk, and the
            // window's next commit waits for the flood to reach it.
            db.Execute("PRAGMA wal_checkpoint(PASSIVE)");
            events.progress(build.Progress());
            if (more)
                std::this_thread::sleep_for(pauseBetweenSteps);
        }
        events.finished();
    } catch (const StoreError& e) {
        events.failed(e.what(), e.IsLocked());
    }
}

} // namespace search
