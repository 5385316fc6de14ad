// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupFile.h"

#include "store/FeatureSettings.h"
#include "store/Schema.h"
#include "store/SchemaText.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace backup {
namespace {

const char* const namePrefix = "dict-";
const char* const nameSuffix = ".sqlite";
// Hidden and without the backups' suffix: never listed, never restored.
const char* const partialPrefix = ".partial-";
// A temporary file older than this is left over from a write that was
// killed; a younger one may be another program's write in progress.
constexpr int partialFileMaxAgeSeconds = 600;
// The importer's record of the dictionary a file was made from
// (tools/import/WordFileWriter.cpp); a restore rebuilds the words from it.
const char* const dictionarySourceTable = "dictionary_source";
// The saved place: quitstate row 4 is the word on display, row 5 says
// whether row 4 holds one (store/features.sql).
const char* const savedWordQuery =
    "SELECT quitstate FROM main.quitstate WHERE id = 4 AND (SELECT quitstate FROM main.quitstate WHERE id = 5) = 1";

// Names from the schema text, never from typed text; quoted all the same.
wxString Quoted(const wxString& name)
{
    wxString quoted = name;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

std::vector<wxString> Columns(WordDatabase& db, const wxString& schema, const wxString& table)
{
    std::vector<wxString> columns;
    db.ForEachRow("SELECT name FROM pragma_table_info(?1, ?2)", {table, schema},
                  [&](const SqlRow& row) { columns.push_back(row.Text(0)); });
    return columns;
}

bool HasTable(WordDatabase& db, const wxString& schema, const wxString& table)
{
    return !Columns(db, schema, table).empty();
}

std::vector<wxString> LearnerTableNames()
{
    std::vector<wxString> names;
    for (const std::string& table : LearnerTables())
        names.push_back(wxString::FromUTF8(table));
    return names;
}

long long CountOf(WordDatabase& db, const wxString& sql)
{
    long long count = 0;
    db.ForEachRow(sql, {}, [&](const SqlRow& row) { count = row.Int64(0); });
    return count;
}

// The new file gets the program's whole schema, so that it opens as a word
// database, but no index: nothing searches a backup, and without them the
// copy is quicker and smaller.
void CreateEmptyWordFile(const wxString& path)
{
    try {
        wxSQLite3Database file;
        file.Open(path);
        CreateWordSchema(file);
        std::vector<wxString> indexes;
        wxSQLite3ResultSet rows =
            file.ExecuteQuery("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        while (rows.NextRow())
            indexes.push_back(rows.GetAsString(0));
        rows.Finalize();
        for (const wxString& index : indexes)
            file.ExecuteUpdate("DROP INDEX " + Quoted(index));
        file.Close();
    } catch (const wxSQLite3Exception& e) {
        throw StoreError(wxString::Format(_("The backup \"%s\" cannot be written: %s"), path, e.GetMessage()));
    }
}

// Written through to the disk before the rename makes the file a backup,
// so that a power cut after the rename finds it whole.
void SyncToDisk(const wxString& path)
{
    const int fd = ::open(path.fn_str(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void RemovePartialFiles(const wxString& folder, std::time_t now)
{
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    std::vector<wxString> stale;
    for (bool found = dir.GetFirst(&name, wxString(partialPrefix) + "*", wxDIR_FILES | wxDIR_HIDDEN); found;
         found = dir.GetNext(&name)) {
        const wxString path = wxFileName(folder, name).GetFullPath();
        if (now - wxFileModificationTime(path) > partialFileMaxAgeSeconds)
            stale.push_back(path);
    }
    for (const wxString& path : stale)
        wxRemoveFile(path);
}

// The steps of one copy, each one statement, run in one read transaction
// of the database so that the backup is one moment of it.
class Copy {
public:
    Copy(WordDatabase& source, const WriteOptions& options) : source(source), options(options) {}

    void Run();

private:
    void Step(const wxString& sql, const SqlParams& params = {});
    void NameWords();
    void CopyWords();
    void CopyRows(const wxString& table);

    WordDatabase& source;
    const WriteOptions& options;
};

void Copy::Step(const wxString& sql, const SqlParams& params)
{
    if (options.pauseBetweenSteps.count() > 0)
        std::this_thread::sleep_for(options.pauseBetweenSteps);
    source.Execute(sql, params);
}

void Copy::Run()
{
    Step("CREATE TEMP TABLE IF NOT EXISTS backup_named (id INTEGER PRIMARY KEY)");
    Step("DELETE FROM temp.backup_named");
    NameWords();
    CopyWords();
    for (const char* table : {"pref", "quitstate"}) {
        Step(wxString::Format("DELETE FROM taken.%s", table));
        CopyRows(table);
    }
    for (const wxString& table : LearnerTableNames())
        if (HasTable(source, "main", table))
            CopyRows(table);
    if (HasTable(source, "main", dictionarySourceTable))
        Step(wxString::Format("CREATE TABLE taken.%s AS SELECT * FROM main.%s", dictionarySourceTable,
                              dictionarySourceTable));
}

// The words the backup names: rated or viewed, in a learner table's rows
// (reviews, memory states), or on display at quit. A deleted word is no
// longer in main; its record in deleted_word names it.
void Copy::NameWords()
{
    Step("INSERT OR IGNORE INTO temp.backup_named SELECT id FROM main.main WHERE frequency_id <> 0 OR nbview <> 0");
    for (const wxString& table : LearnerTableNames()) {
        if (table == "deleted_word")
            continue;
        const std::vector<wxString> columns = Columns(source, "main", table);
        if (std::find(columns.begin(), columns.end(), "main_id") != columns.end())
            Step("INSERT OR IGNORE INTO temp.backup_named SELECT main_id FROM main." + Quoted(table));
    }
    Step(wxString("INSERT OR IGNORE INTO temp.backup_named ") + savedWordQuery);
}

// Each word's rows in the order of the database, which keeps the order of
// its written forms, readings and glosses (the first is the headword).
void Copy::CopyWords()
{
    Step("INSERT INTO taken.main (id, frequency_id, nbview) SELECT m.id, m.frequency_id, m.nbview "
         "FROM temp.backup_named n JOIN main.main m ON m.id = n.id");
    for (const char* table : {"kanji", "hirakata", "english"})
        Step(wxString::Format("INSERT INTO taken.%s (main_id, %s) SELECT t.main_id, t.%s "
                              "FROM temp.backup_named n JOIN main.%s t ON t.main_id = n.id ORDER BY n.id, t.rowid",
                              table, table, table, table));
}

// Column by column, by name: a column the backup's schema lacks stays out.
void Copy::CopyRows(const wxString& table)
{
    const std::vector<wxString> kept = Columns(source, "taken", table);
    wxString names;
    for (const wxString& column : Columns(source, "main", table))
        if (std::find(kept.begin(), kept.end(), column) != kept.end())
            names += (names.empty() ? "" : ", ") + Quoted(column);
    if (names.empty())
        return;
    Step("INSERT INTO taken." + Quoted(table) + " (" + names + ") SELECT " + names + " FROM main." + Quoted(table));
}

// The backup files of a folder by their time, oldest first.
std::vector<std::pair<std::time_t, wxString>> BackupFiles(const wxString& folder)
{
    std::vector<std::pair<std::time_t, wxString>> files;
    wxDir dir;
    if (!wxDirExists(folder) || !dir.Open(folder))
        return files;
    wxString name;
    for (bool found = dir.GetFirst(&name, wxString(namePrefix) + "*" + nameSuffix, wxDIR_FILES); found;
         found = dir.GetNext(&name)) {
        if (const std::optional<std::time_t> when = BackupTime(name))
            files.emplace_back(*when, wxFileName(folder, name).GetFullPath());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<wxString> NewestBackupFile(const wxString& folder)
{
    const std::vector<std::pair<std::time_t, wxString>> files = BackupFiles(folder);
    if (files.empty())
        return std::nullopt;
    return files.back().second;
}

} // namespace

wxString DefaultBackupFolder(const wxString& databasePath)
{
    wxFileName folder(databasePath);
    folder.MakeAbsolute();
    return wxFileName(folder.GetPath(), "backups").GetFullPath();
}

BackupSettings ReadBackupSettings(WordDatabase& db)
{
    BackupSettings settings;
    settings.folder = ReadSetting(db, "backup.folder").value_or(DefaultBackupFolder(db.Path()));
    const auto count = [&](const char* name, int fallback) {
        return static_cast<int>(std::clamp<long long>(ReadIntSetting(db, name, fallback), 0, 100000));
    };
    settings.rule.last = std::max(1, count("backup.keep_last", settings.rule.last));
    settings.rule.days = count("backup.keep_days", settings.rule.days);
    settings.rule.weeks = count("backup.keep_weeks", settings.rule.weeks);
    settings.intervalMinutes = std::max(1, count("backup.interval_minutes", settings.intervalMinutes));
    return settings;
}

wxString BackupFileName(std::time_t takenAt)
{
    std::tm utc{};
    gmtime_r(&takenAt, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return namePrefix + wxString(text) + nameSuffix;
}

std::optional<std::time_t> BackupTime(const wxString& fileName)
{
    wxString stamp;
    if (!fileName.StartsWith(namePrefix, &stamp) || !stamp.EndsWith(nameSuffix, &stamp) || stamp.length() != 15)
        return std::nullopt;
    std::tm utc{};
    int consumed = 0;
    if (std::sscanf(stamp.utf8_str(), "%4d%2d%2d-%2d%2d%2d%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &consumed) != 6 || consumed != 15)
        return std::nullopt;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t when = timegm(&utc);
    if (when == static_cast<std::time_t>(-1) || BackupFileName(when) != fileName)
        return std::nullopt;
    return when;
}

BackupSummary ReadBackupSummary(const wxString& path)
{
    WordDatabase file;
    file.Open(path, WordDatabase::OpenMode::readOnly);
    BackupSummary summary;
    summary.ratedWords = CountOf(file, "SELECT count(*) FROM main WHERE frequency_id <> 0");
    if (file.HasTable("review_log"))
        summary.reviews = CountOf(file, "SELECT count(*) FROM review_log");
    if (file.HasTable("deleted_word"))
        summary.deletions = CountOf(file, "SELECT count(*) FROM deleted_word");
    return summary;
}

std::vector<ListedBackup> ListBackups(const wxString& folder)
{
    std::vector<ListedBackup> backups;
    const std::vector<std::pair<std::time_t, wxString>> files = BackupFiles(folder);
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        ListedBackup backup{file->second, file->first, std::nullopt, {}};
        try {
            backup.summary = ReadBackupSummary(backup.path);
        } catch (const StoreError& e) {
            backup.problem = e.Message();
        }
        backups.push_back(std::move(backup));
    }
    return backups;
}

wxString LearnerSignature(WordDatabase& db)
{
    wxString signature;
    const auto add = [&](const wxString& sql) {
        db.ForEachRow(sql, {}, [&](const SqlRow& row) {
            for (int column = 0; column < row.ColumnCount(); ++column)
                signature += row.Text(column) + "|";
        });
    };
    // Weighted by id, so that two ratings swapped between words change it.
    add("SELECT count(*), total(frequency_id * (id % 1000003 + 1)), total(nbview * (id % 1000003 + 1)) "
        "FROM main WHERE frequency_id <> 0 OR nbview <> 0");
    add("SELECT group_concat(id || '=' || pref) FROM (SELECT id, pref FROM pref ORDER BY id)");
    add("SELECT group_concat(id || '=' || quitstate) FROM (SELECT id, quitstate FROM quitstate ORDER BY id)");
    if (db.HasTable("review_log"))
        // The log only grows, but for a grade taken back (a row less) or
        // given again (a row less, a newer row): its count and newest id
        // tell every change without reading its half million rows.
        add("SELECT count(*), max(id) FROM review_log");
    if (db.HasTable("memory_state"))
        add("SELECT count(*), total(due), total(reps * (main_id % 1000003 + 1)), total(stability) FROM memory_state");
    if (db.HasTable("deleted_word"))
        add("SELECT count(*), total(main_id), max(deleted_at) FROM deleted_word");
    if (db.HasTable("setting"))
        add("SELECT group_concat(name || '=' || value, char(10)) FROM (SELECT name, value FROM setting ORDER BY name)");
    return signature;
}

void RotateBackups(const wxString& folder, std::time_t now, const RotationRule& rule)
{
    // A file another program removed first is no fault; wx would say it is.
    const wxLogNull quiet;
    const std::vector<std::pair<std::time_t, wxString>> files = BackupFiles(folder);
    std::vector<std::time_t> times;
    for (const auto& file : files)
        times.push_back(file.first);
    const std::set<std::time_t> kept = BackupsToKeep(times, now, rule, LocalUtcOffset(now));
    for (const auto& [when, path] : files)
        if (!kept.count(when))
            wxRemoveFile(path);
}

WriteResult WriteBackup(const wxString& databasePath, const BackupSettings& settings, std::time_t now,
                        const WriteOptions& options)
{
    // The outcome is the result or the StoreError; wx's own complaints
    // about files would open message boxes, from a thread of its own too.
    const wxLogNull quiet;
    const wxString& folder = settings.folder;
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        throw StoreError(wxString::Format(_("The backup folder \"%s\" cannot be made."), folder));
    RemovePartialFiles(folder, now);

    WordDatabase source;
    source.Open(databasePath);
    if (options.ifUnchanged == IfUnchanged::skip) {
        // The newest by name alone: counting what every backup holds would
        // cost quit more than the check saves.
        if (const std::optional<wxString> newestPath = NewestBackupFile(folder)) {
            try {
                WordDatabase newest;
                newest.Open(*newestPath, WordDatabase::OpenMode::readOnly);
                if (LearnerSignature(newest) == LearnerSignature(source))
                    return WriteResult{false, *newestPath};
            } catch (const StoreError&) {
                // A newest backup that cannot be read is one more reason to
                // write a new one.
            }
        }
    }

    const wxString finalPath = wxFileName(folder, BackupFileName(now)).GetFullPath();
    const wxString partial =
        wxFileName(folder, wxString::Format("%s%ld-%s", partialPrefix, static_cast<long>(::getpid()), BackupFileName(now)))
            .GetFullPath();
    if (wxFileExists(partial))
        wxRemoveFile(partial);
    CreateEmptyWordFile(partial);
    try {
        source.Execute("ATTACH DATABASE ?1 AS taken", {partial});
        // The file becomes a backup only by the rename below; a journal
        // would guard nothing.
        source.Execute("PRAGMA taken.journal_mode = OFF");
        source.Execute("PRAGMA taken.synchronous = OFF");
        // A year's backup (some 20 MB) kept in memory until the commit
        // writes it in one go, rather than spilled page by page.
        source.Execute("PRAGMA taken.cache_size = -65536");
        // Deferred: the database is only read, so the window's connection
        // goes on writing meanwhile (WAL).
        source.Execute("BEGIN");
        Copy(source, options).Run();
        source.Execute("COMMIT");
        source.Execute("DETACH DATABASE taken");
    } catch (const StoreError&) {
        if (!source.Connection().GetAutoCommit())
            source.Connection().Rollback();
        wxRemoveFile(partial);
        throw;
    }
    SyncToDisk(partial);
    if (!wxRenameFile(partial, finalPath, true)) {
        wxRemoveFile(partial);
        throw StoreError(wxString::Format(_("The backup \"%s\" cannot be put in place."), finalPath));
    }
    SyncToDisk(folder);
    if (options.rotate == Rotate::yes)
        RotateBackups(folder, now, settings.rule);
    return WriteResult{true, finalPath};
}

} // namespace backup
