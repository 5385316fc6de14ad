// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/WorkingCopies.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

// Keeps working copies of a word database in a folder of their own beside the source, so that the
// source is not changed by work on them. The constructor makes the folder, Copy fills it and the
// destructor removes it, so the returned paths are good only while the object lives. UseJournal
// sets how a connection commits. A SavedWord reads a word's rows before a deletion and puts them
// back afterwards, so that the same word can be deleted again.
WorkingCopies::WorkingCopies(const std::string& sourceFile) : source(sourceFile)
{
    if (!fs::is_regular_file(source))
        throw std::runtime_error("no word database at " + source);
    // The absolute path gives even a bare file name a parent folder. mkdtemp writes the final name
    // over the six X characters, so it needs a string it may change.
    std::string pattern = (fs::absolute(source).parent_path() / "bench-work-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a working folder beside " + source);
    folder = pattern;
}

WorkingCopies::~WorkingCopies()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string WorkingCopies::Copy(const std::string& name)
{
    const std::string target = folder + "/" + name + ".sqlite";
    // Asking twice for the same name overwrites the first copy, so databases used side by side
    // need different names.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    // A database last opened in WAL mode may keep committed pages in its
    // -wal file; without it the copy would miss them.
    if (fs::exists(source + "-wal"))
        fs::copy_file(source + "-wal", target + "-wal", fs::copy_options::overwrite_existing);
    return target;
}

std::string WorkingCopies::Indexed(const std::string& name)
{
    return Copy(name);
}

std::string WorkingCopies::WithoutIndexes(const std::string& name)
{
    const std::string target = Copy(name);
    wxSQLite3Database db;
    db.Open(wxString::FromUTF8(target));
    // The names are collected first and the result set closed by the inner block, because SQLite
    // refuses to drop an index while a SELECT is still being read.
    std::vector<wxString> indexes;
    {
        // sql is NULL for the indexes SQLite makes itself (primary keys).
        wxSQLite3ResultSet rows =
            db.ExecuteQuery("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        while (rows.NextRow())
            indexes.push_back(rows.GetAsString(0));
    }
    for (const wxString& index : indexes)
        db.ExecuteUpdate("DROP INDEX \"" + index + "\"");
    db.Close();
    return target;
}

void UseJournal(wxSQLite3Database& db, const char* mode)
{
    db.ExecuteQuery(wxString("PRAGMA journal_mode = ") + mode).NextRow();
    // FULL makes SQLite sync at each commit, so the time of a commit includes the wait for the
    // disk.
    db.ExecuteQuery("PRAGMA synchronous = FULL").NextRow();
}

SavedWord::SavedWord(wxSQLite3Database& db, int id) : wordId(id)
{
    {
        wxSQLite3ResultSet row =
            db.ExecuteQuery(wxString::Format("SELECT frequency_id, nbview FROM main WHERE id = %d", id));
        if (row.NextRow()) {
            hasMain = true;
            rating = row.GetInt(0, 0);
            views = row.GetInt(1, 0);
        }
    }
    texts = {{"kanji", "kanji", {}}, {"hirakata", "hirakata", {}}, {"english", "english", {}},
             {"category", "category", {}}};
    for (Texts& table : texts) {
        // In rowid order, so that putting them back keeps the order in which
        // the card shows them.
        wxSQLite3ResultSet rows = db.ExecuteQuery(wxString::Format(
            "SELECT %s FROM %s WHERE main_id = %d ORDER BY rowid", table.column, table.table, id));
        while (rows.NextRow())
            table.values.push_back(rows.GetAsString(0));
    }
}

// The word's rows must be gone by now: they are inserted, not updated, so text rows still present
// would appear twice.
void SavedWord::Restore(wxSQLite3Database& db) const
{
    // An immediate transaction takes the write lock here. If that fails, the exception leaves
    // before the try block, with nothing to roll back.
    db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    try {
        if (hasMain)
            db.ExecuteUpdate(wxString::Format("INSERT INTO main (id, frequency_id, nbview) VALUES (%d, %d, %d)",
                                              wordId, rating, views));
        for (const Texts& table : texts) {
            wxSQLite3Statement insert = db.PrepareStatement(
                wxString::Format("INSERT INTO %s (main_id, %s) VALUES (?, ?)", table.table, table.column));
            for (const wxString& value : table.values) {
                insert.Bind(1, wordId);
                insert.Bind(2, value);
                insert.ExecuteUpdate();
                // The statement is used again for the next value, and SQLite accepts new bindings
                // only after a reset.
                insert.Reset();
            }
        }
        db.Commit();
    } catch (...) {
        // Undoes the rows already inserted, so a failure leaves no half-restored word, then lets
        // the caller see the error.
        db.Rollback();
        throw;
    }
}
