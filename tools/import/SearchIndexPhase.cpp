// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/SearchIndexPhase.h"

#include "search/SearchIndex.h"
#include "tools/import/DictionaryWord.h"
#include "tools/import/Sqlite.h"
#include "tools/import/StorePhase.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace dictimport {

namespace {

// Runs of glosses waiting for the writer: a few megabytes of JSON at most,
// while the build, which is faster, waits for it.
constexpr std::size_t runsQueued = 3;

// A database in memory that another connection of this process can attach
// by the same name (SQLite's memdb), a new one for each build.
std::string NewMemoryDatabaseName()
{
    static std::atomic<unsigned> builds{0};
    return "file:/vokabo-import-glosses-" + std::to_string(getpid()) + "-" + std::to_string(builds++) +
           "?vfs=memdb";
}

// The full-text table search_gloss, written on a thread and a connection of
// its own into a database in memory, while the build's thread reads the
// words and writes search_form: SQLite writes a table on one thread, and
// this one was half of the build. Its statements are the build's own
// (search::GlossTableCreation), so that its shadow tables, copied into the
// file afterwards, hold the pages a build in the file would have made.
class GlossTableWriter {
public:
    GlossTableWriter() : name(NewMemoryDatabaseName()), db(OpenSqlite(name, openFlags))
    {
        Exec(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        Exec(db.get(), search::GlossTableCreation("main"));
        Exec(db.get(), "BEGIN");
        writer = std::thread(&GlossTableWriter::Run, this);
    }
    ~GlossTableWriter() { Stop(); }
    GlossTableWriter(const GlossTableWriter&) = delete;
    GlossTableWriter& operator=(const GlossTableWriter&) = delete;

    // Waits while enough runs are queued; throws the writer's failure.
    void Add(std::string&& rows)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return queue.size() < runsQueued || failure; });
        if (failure)
            std::rethrow_exception(failure);
        queue.push_back(std::move(rows));
        changed.notify_all();
    }

    // Once every run is written: the table complete, under this name until
    // the writer is gone. Throws the writer's failure (as SqliteError).
    const std::string& Finish()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            noMoreRuns = true;
            changed.notify_all();
        }
        writer.join();
        if (failure)
            std::rethrow_exception(failure);
        Exec(db.get(), "COMMIT");
        return name;
    }

private:
    static constexpr int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;

    void Run()
    {
        try {
            Statement insert(db.get(), search::GlossRowsInsert("main"));
            for (std::string rows; Next(rows);)
                insert.Bind(1, rows).Run();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            failure = std::current_exception();
            changed.notify_all();
        }
    }

    // The next run; false once the build has ended (or stopped).
    bool Next(std::string& rows)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !queue.empty() || noMoreRuns; });
        if (queue.empty())
            return false;
        rows = std::move(queue.front());
        queue.pop_front();
        changed.notify_all();
        return true;
    }

    // A build that failed or was interrupted: what is queued is of no use.
    void Stop()
    {
        if (!writer.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            queue.clear();
            noMoreRuns = true;
            changed.notify_all();
        }
        writer.join();
    }

    const std::string name;
    SqliteConnection db;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    bool noMoreRuns = false;
    std::exception_ptr failure;
    std::thread writer;
};

// The full-text table's shadow tables (of a contentless table without
// column sizes: its index, the index's terms and its settings) put in
// place of the empty ones the build made in the file. The two tables were
// made by the same statement, so the rows mean the same in both; into an
// emptied table of the same columns SQLite copies them as they are.
void CopyGlossTable(const std::string& path, const std::string& glosses)
{
    const SqliteConnection db = OpenSqlite(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    // The file is still the temporary one, which a failure removes.
    Exec(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE");
    Statement(db.get(), "ATTACH DATABASE ?1 AS glosses").Bind(1, glosses).Run();
    Exec(db.get(), "BEGIN");
    for (const char* table : {"search_gloss_data", "search_gloss_idx", "search_gloss_config"}) {
        const std::string name(table);
        Exec(db.get(), "DELETE FROM main." + name);
        Exec(db.get(), "INSERT INTO main." + name + " SELECT * FROM glosses." + name);
    }
    Exec(db.get(), "COMMIT");
    Exec(db.get(), "DETACH DATABASE glosses");
}

} // namespace

void BuildSearchIndexInto(const std::string& path, const std::function<void(double)>& progress)
{
    try {
        GlossTableWriter glosses;
        OnWordDatabase(path, "build the search index of the new database", [&](WordDatabase& db) {
            search::BuildSearchIndex(db, progress, search::KeyThreads::OfMachine(),
                                     [&glosses](std::string&& rows) { glosses.Add(std::move(rows)); });
        });
        CopyGlossTable(path, glosses.Finish());
    } catch (const SqliteError& e) {
        throw ImportError(std::string("cannot build the search index of the new database: ") + e.what());
    }
}

} // namespace dictimport
