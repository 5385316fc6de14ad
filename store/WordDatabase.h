// SPDX-License-Identifier: GPL-3.0-or-later
// The one door to the word database: every statement of the program goes
// through here, and every library error leaves as a StoreError whose text
// can be shown to the learner as it is.
#pragma once

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <variant>
#include <vector>

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const wxString& message, bool locked = false);
    const wxString& Message() const { return message; }
    // Another program held the file: the same change may pass when tried
    // again later.
    bool IsLocked() const { return locked; }

private:
    wxString message;
    bool locked = false;
};

// Bytes bound as a BLOB (an empty one too), and read back as they are.
using SqlBlob = std::vector<unsigned char>;

// A value bound to a statement parameter (?1, ?2, ... in order). Text typed
// by the learner reaches SQL only this way, never joined into the text.
using SqlValue = std::variant<std::nullptr_t, long long, double, wxString, SqlBlob>;
using SqlParams = std::vector<SqlValue>;

// One row of a result, read by column; valid only inside the row callback.
class SqlRow {
public:
    explicit SqlRow(wxSQLite3ResultSet& rows) : rows(rows) {}
    int ColumnCount() const { return rows.GetColumnCount(); }
    bool IsNull(int column) const { return rows.IsNull(column); }
    long long Int64(int column, long long ifNull = 0) const;
    int Int(int column, int ifNull = 0) const { return rows.GetInt(column, ifNull); }
    double Double(int column, double ifNull = 0.0) const { return rows.GetDouble(column, ifNull); }
    // Bytes that are no UTF-8 (and a NUL) come out as U+FFFD, the rest as
    // stored (store/StoredText.h).
    wxString Text(int column) const;
    // The column's bytes as SQLite holds them (a text column: its encoded text).
    SqlBlob Blob(int column) const;

private:
    wxSQLite3ResultSet& rows;
};

class WordDatabase {
public:
    // The tables the program reads and writes; a file without any of them
    // is not a word database of this program.
    static const char* const requiredTables[7];

    WordDatabase() = default;
    WordDatabase(const WordDatabase&) = delete;
    WordDatabase& operator=(const WordDatabase&) = delete;

    // How Open() treats the file: readWrite is the window's way (the
    // write-ahead log); readWriteKeepingJournal writes but leaves the journal
    // as the file was made (a tool writing a file no one else has open yet);
    // readOnly neither writes nor changes its journal mode (a backup file,
    // which must stay as it was written).
    enum class OpenMode { readWrite, readWriteKeepingJournal, readOnly };

    // Opens an existing file (it is never created), checks that it holds the
    // word tables and sets up journalling. Throws StoreError.
    void Open(const wxString& path, OpenMode mode = OpenMode::readWrite);
    bool IsOpen() const { return db.IsOpen(); }
    bool IsReadOnly() const { return readOnly; }
    const wxString& Path() const { return path; }

    // Runs a statement and hands column 0 of every row to onRow; NULL reads as 0.
    void ForEachInt(const wxString& sql, const std::function<void(int)>& onRow);
    void ForEachText(const wxString& sql, const std::function<void(const wxString&)>& onRow);
    // Runs a statement whose rows are of no interest (UPDATE, DELETE).
    void Execute(const wxString& sql);

    // The same with bound parameters and whole rows, for the features
    // beyond the described statements. Execute returns the rows changed.
    void ForEachRow(const wxString& sql, const SqlParams& params, const std::function<void(const SqlRow&)>& onRow);
    int Execute(const wxString& sql, const SqlParams& params);

    // Whether the file has a table, as it stood at Open() or after
    // EnsureFeatureTables().
    bool HasTable(const wxString& name) const { return tables.count(name) != 0; }
    // Gives a file made before the features their tables and rows
    // (store/features.sql), in one transaction; a file with all the tables
    // gets any index it lacks (once per connection; a read-only file goes
    // without). Throws StoreError, with a message that says why, for a
    // read-only file without the tables.
    void EnsureFeatureTables();
    bool HasFeatureTables() const;

    // All statements between construction and Commit() form one change; a
    // Transaction destroyed without Commit() rolls back.
    class Transaction {
    public:
        explicit Transaction(WordDatabase& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        WordDatabase& database;
        bool open = false;
    };

    // For the importer and the benchmarks, which prepare their own statements.
    wxSQLite3Database& Connection() { return db; }

    // Turns a library exception into the learner-facing text for this file.
    wxString Describe(const wxSQLite3Exception& e) const;
    // The same, as the error to throw.
    StoreError Failure(const wxSQLite3Exception& e) const;

private:
    // wxSQLite3 keeps SQLite's own handle to itself; asking whether the
    // file was deleted or moved needs it.
    class SqliteConnection : public wxSQLite3Database {
    public:
        bool FileHasMoved();
        // Waits out another connection's write (busyTimeoutMs at most).
        void RetryWhileBusy();
    };

    wxSQLite3ResultSet Query(const wxString& sql);
    // A write into a file that was deleted or replaced while the program
    // had it open would vanish when the program ends; refuse it instead.
    void CheckFileStillThere();
    void CheckTables();
    wxSQLite3Statement Prepare(const wxString& sql, const SqlParams& params);
    void ConfigureJournal();

    SqliteConnection db;
    wxString path;
    bool readOnly = false;
    bool featureIndexesEnsured = false;
    std::set<wxString> tables;
};
