// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Sqlite.h"

#include <algorithm>

namespace dictimport {

// Wraps SQLite so that a failed call, where its result is checked, becomes a SqliteError, and
// connections and statements free themselves. OpenSqlite yields the owning connection; Exec,
// Statement and the schema helpers borrow its raw pointer, so it must outlive them. A Statement is
// prepared once, then bound (parameters count from 1), stepped and read (columns count from 0). To
// copy rows between files, Columns lists the old table's names, MatchColumns builds an insert from
// the shared ones, and cells travel from CellAt to Bind.
SqliteConnection OpenSqlite(const std::string& path, int flags)
{
    // SQLite usually hands back a handle even when opening fails. It gets its owner before rc is
    // checked, so the throw below closes it too, after the message has been copied out.
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK)
        throw SqliteError(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc);
    // Keeps the codes in SqliteError to the primary ones: a broken unique constraint arrives as
    // SQLITE_CONSTRAINT (19), without the extended detail.
    sqlite3_extended_result_codes(raw, 0);
    return db;
}

// Statements run in order up to the first failure. Those before it keep their effect unless the
// caller has a transaction open.
void Exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message belongs to SQLite's allocator, so it is copied before being freed; the throw
        // must come last.
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqliteError(text, rc);
    }
}

Statement::Statement(sqlite3* connection, const std::string& sql) : db(connection)
{
    // Only the first statement in sql is compiled, as the tail pointer is not asked for. Use Exec
    // for several.
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    handle.reset(raw);
    if (rc != SQLITE_OK)
        Fail(rc);
}

Statement& Statement::Bind(int index, long long value)
{
    sqlite3_bind_int64(handle.get(), index, value);
    return *this;
}

// An empty std::string binds as empty text, but a string_view whose data() is null binds as SQL
// NULL.
Statement& Statement::Bind(int index, std::string_view text)
{
    // SQLITE_STATIC: the caller's string outlives the step that follows.
    sqlite3_bind_text(handle.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

// Binds with the cell's own type, so that a copied row keeps its storage classes. An empty blob
// stays a zero-length blob, since a std::string's data() is not null.
Statement& Statement::Bind(int index, const Cell& cell)
{
    sqlite3_stmt* statement = handle.get();
    switch (cell.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(statement, index, cell.integer); break;
    case SQLITE_FLOAT: sqlite3_bind_double(statement, index, cell.real); break;
    case SQLITE_TEXT:
        sqlite3_bind_text(statement, index, cell.bytes.data(), static_cast<int>(cell.bytes.size()), SQLITE_STATIC);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(statement, index, cell.bytes.data(), static_cast<int>(cell.bytes.size()), SQLITE_STATIC);
        break;
    default: sqlite3_bind_null(statement, index); break;
    }
    return *this;
}

Cell Statement::CellAt(int column) const
{
    sqlite3_stmt* statement = handle.get();
    Cell cell;
    // The type is asked for before any value is read, because reading a column as another type may
    // convert it and change the answer.
    cell.type = sqlite3_column_type(statement, column);
    switch (cell.type) {
    case SQLITE_INTEGER: cell.integer = sqlite3_column_int64(statement, column); break;
    case SQLITE_FLOAT: cell.real = sqlite3_column_double(statement, column); break;
    case SQLITE_TEXT: cell.bytes = Text(column); break;
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        // SQLite returns a null pointer for a zero-length blob, and assign must not be given null.
        cell.bytes.assign(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        break;
    }
    default: break;
    }
    return cell;
}

// Steps once, which completes an insert; if a row comes back, the rest are dropped. The reset lets
// the statement be bound and run again, and the bindings survive it.
void Statement::Run()
{
    const int rc = sqlite3_step(handle.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_reset(handle.get());
        throw SqliteError(message, rc);
    }
    sqlite3_reset(handle.get());
}

bool Statement::NextRow()
{
    const int rc = sqlite3_step(handle.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        Fail(rc);
    return false;
}

std::string Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle.get(), column));
    // The length is read after the text, since that call may convert the value to UTF-8 first.
    // Using it keeps embedded zero bytes. NULL and empty text both come back empty; IsNull tells
    // them apart.
    return text ? std::string(text, sqlite3_column_bytes(handle.get(), column)) : std::string();
}

void Statement::Fail(int code) const
{
    throw SqliteError(sqlite3_errmsg(db), code);
}

// Compares the name exactly, case included; views do not count.
bool HasTable(sqlite3* db, const std::string& name)
{
    Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.Bind(1, name);
    return query.NextRow();
}

std::vector<std::string> Columns(sqlite3* db, const std::string& table)
{
    std::vector<std::string> columns;
    Statement info(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    info.Bind(1, table);
    while (info.NextRow())
        columns.push_back(info.Text(0));
    return columns;
}

// Doubles each quote inside the name: a"b becomes "a""b".
std::string QuotedName(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// With old columns id, gone, note and new columns id, note, added, kept is {0, 2} and the SQL ends
// in ("id", "note") VALUES (?, ?). Parameter k + 1 thus takes old column kept[k].
InsertByName MatchColumns(sqlite3* db, const std::string& table, const std::vector<std::string>& oldColumns,
                          const std::string& verb)
{
    const std::vector<std::string> newColumns = Columns(db, table);
    InsertByName insert;
    std::string names;
    std::string values;
    for (std::size_t i = 0; i < oldColumns.size(); ++i) {
        if (std::find(newColumns.begin(), newColumns.end(), oldColumns[i]) == newColumns.end())
            continue;
        insert.kept.push_back(i);
        names += (names.empty() ? "" : ", ") + QuotedName(oldColumns[i]);
        values += values.empty() ? "?" : ", ?";
    }
    if (!insert.kept.empty())
        insert.sql = verb + " INTO " + QuotedName(table) + " (" + names + ") VALUES (" + values + ")";
    return insert;
}

} // namespace dictimport
