// SPDX-License-Identifier: GPL-3.0-or-later
// Thin RAII over the SQLite C API. The importer talks to SQLite directly:
// a million bound inserts through wxString conversions would cost more than
// the whole parse.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dictimport {

class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& what, int code) : std::runtime_error(what), code(code) {}
    int Code() const { return code; }

private:
    int code;
};

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

// One value of a row, of whatever type, for copying rows between files.
struct Cell {
    int type = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB
    long long integer = 0;
    double real = 0;
    std::string bytes;
};

// Opens with the given SQLITE_OPEN_* flags; throws SqliteError.
SqliteConnection OpenSqlite(const std::string& path, int flags);
// Runs one or more statements whose rows are of no interest.
void Exec(sqlite3* db, const std::string& sql);

// A prepared statement that binds text and integers by position, steps and
// resets itself, so that a loop over rows reads as a loop over calls.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);

    Statement& Bind(int index, long long value);
    Statement& Bind(int index, std::string_view text);
    // The cell must outlive the step that follows.
    Statement& Bind(int index, const Cell& cell);
    // Runs a statement whose rows are of no interest; a failure throws.
    void Run();
    // Steps to the next row; false at the end.
    bool NextRow();
    int ColumnCount() const { return sqlite3_column_count(handle.get()); }
    long long Int(int column) const { return sqlite3_column_int64(handle.get(), column); }
    std::string Text(int column) const;
    bool IsNull(int column) const { return sqlite3_column_type(handle.get(), column) == SQLITE_NULL; }
    Cell CellAt(int column) const;

private:
    [[noreturn]] void Fail(int code) const;

    sqlite3* db;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> handle;
};

// Whether the file has a table of that name.
bool HasTable(sqlite3* db, const std::string& name);
// The table's column names in their order.
std::vector<std::string> Columns(sqlite3* db, const std::string& table);
// An old file's rows put into the same table of a new file column by name:
// a column the new schema dropped is left out, one it added keeps its
// default. kept names the old columns bound, in the order of the insert's
// parameters; empty when no column matches (sql is then empty too).
struct InsertByName {
    std::vector<std::size_t> kept;
    std::string sql;
};
// verb: "INSERT OR IGNORE", "INSERT OR REPLACE".
InsertByName MatchColumns(sqlite3* db, const std::string& table, const std::vector<std::string>& oldColumns,
                          const std::string& verb);
// A table or column name as SQL reads it whatever it holds. Names come from
// the schema and the files' own tables, never from typed text.
std::string QuotedName(const std::string& name);

} // namespace dictimport
