// The one door to the word database: every statement of the program goes
// through here, and every library error leaves as a StoreError whose text
// can be shown to the learner as it is.
#pragma once

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <functional>
#include <stdexcept>

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const wxString& message);
    const wxString& Message() const { return message; }

private:
    wxString message;
};

class WordDatabase {
public:
    // The tables the program reads and writes; a file without any of them
    // is not a word database of this program.
    static const char* const requiredTables[7];

    WordDatabase() = default;
    WordDatabase(const WordDatabase&) = delete;
    WordDatabase& operator=(const WordDatabase&) = delete;

    // Opens an existing file (it is never created), checks that it holds the
    // word tables and sets up journalling. Throws StoreError.
    void Open(const wxString& path);
    bool IsOpen() const { return db.IsOpen(); }
    bool IsReadOnly() const { return readOnly; }
    const wxString& Path() const { return path; }

    // Runs a statement and hands column 0 of every row to onRow; NULL reads as 0.
    void ForEachInt(const wxString& sql, const std::function<void(int)>& onRow);
    void ForEachText(const wxString& sql, const std::function<void(const wxString&)>& onRow);
    // Runs a statement whose rows are of no interest (UPDATE, DELETE).
    void Execute(const wxString& sql);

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

private:
    // wxSQLite3 keeps SQLite's own handle to itself; asking whether the
    // file was deleted or moved needs it.
    class SqliteConnection : public wxSQLite3Database {
    public:
        bool FileHasMoved();
    };

    wxSQLite3ResultSet Query(const wxString& sql);
    // A write into a file that was deleted or replaced while the program
    // had it open would vanish when the program ends; refuse it instead.
    void CheckFileStillThere();
    void CheckTables();
    void ConfigureJournal();

    SqliteConnection db;
    wxString path;
    bool readOnly = false;
};
