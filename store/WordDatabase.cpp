// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/WordDatabase.h"

#include "store/Schema.h"
#include "store/SchemaText.h"
#include "store/StoredText.h"

#include <wx/filefn.h>
#include <wx/translation.h>

#include <sqlite3.h>

#include <optional>
#include <set>

namespace {

// Long enough to ride out another program's short write, short enough that a
// stuck lock becomes a message rather than a frozen window.
constexpr int busyTimeoutMs = 3000;

// SQLite's own busy timeout sleeps ever longer between tries, up to 100 ms:
// a writer that commits a short step after another (the search index's
// build beside the window) would keep finding the file locked. Trying
// again every millisecond takes the first gap between two steps.
int RetryEveryMillisecond(void*, int triesSoFar)
{
    if (triesSoFar >= busyTimeoutMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

wxString ProblemText(const wxSQLite3Exception& e)
{
    switch (e.GetErrorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "it is locked by another program. Close the other program and try again.";
    case SQLITE_READONLY:
        return "it is read-only, so changes cannot be saved.";
    case SQLITE_NOTADB:
        return "it is not a database.";
    case SQLITE_CORRUPT:
        return "it is damaged.";
    case SQLITE_CANTOPEN:
        return "it cannot be opened.";
    case SQLITE_FULL:
        return "the disk is full.";
    case SQLITE_IOERR:
        return "it could not be read or written (input/output error).";
    default:
        break;
    }
    // wxSQLite3 prefixes the text with the error code name; the rest is
    // SQLite's own wording, which is the best we can say.
    wxString text = e.GetMessage();
    const int colon = text.Find(wxS("]"));
    if (colon != wxNOT_FOUND)
        text = text.Mid(colon + 1).Trim(false);
    if (text.StartsWith(":", &text))
        text.Trim(false);
    return text + ".";
}

} // namespace

StoreError::StoreError(const wxString& text, bool isLocked)
    : std::runtime_error(text.utf8_string()), message(text), locked(isLocked)
{
}

const char* const WordDatabase::requiredTables[7] = {
    "main", "kanji", "hirakata", "english", "category", "pref", "quitstate"};

wxString WordDatabase::Describe(const wxSQLite3Exception& e) const
{
    if (e.GetErrorCode() == SQLITE_READONLY)
        return wxString::Format(_("The word database \"%s\" is read-only, so this change cannot be saved."), path);
    return wxString::Format(_("The word database \"%s\" cannot be used: %s"), path, ProblemText(e));
}

StoreError WordDatabase::Failure(const wxSQLite3Exception& e) const
{
    const int code = e.GetErrorCode() & 0xff;
    return StoreError(Describe(e), code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

bool WordDatabase::SqliteConnection::FileHasMoved()
{
    int moved = 0;
    auto* handle = static_cast<sqlite3*>(GetDatabaseHandle());
    return handle != nullptr && sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK
        && moved != 0;
}

void WordDatabase::SqliteConnection::RetryWhileBusy()
{
    sqlite3_busy_handler(static_cast<sqlite3*>(GetDatabaseHandle()), &RetryEveryMillisecond, nullptr);
}

void WordDatabase::CheckFileStillThere()
{
    if (db.IsOpen() && db.FileHasMoved())
        throw StoreError(wxString::Format(
            "The word database \"%s\" was deleted or replaced while the program was running, so this change "
            "cannot be saved. Put the file back and start the program again.",
            path));
}

void WordDatabase::Open(const wxString& file, OpenMode mode)
{
    path = file;
    if (!wxFileExists(path))
        throw StoreError(wxString::Format(
            "The word database \"%s\" was not found. Put dict.sqlite into the folder the program is started from.",
            path));
    try {
        wxSQLite3Database::InitializeSQLite();
        // Without the create flag: a missing file must stay missing instead
        // of turning into an empty database that fails differently next time.
        db.Open(path, wxEmptyString, mode == OpenMode::readOnly ? WXSQLITE_OPEN_READONLY : WXSQLITE_OPEN_READWRITE);
        db.RetryWhileBusy();
        CheckTables();
        readOnly = db.IsReadOnly();
        if (!readOnly && mode == OpenMode::readWrite)
            ConfigureJournal();
    } catch (const wxSQLite3Exception& e) {
        const wxString text = Describe(e);
        if (db.IsOpen())
            db.Close();
        throw StoreError(text);
    }
}

void WordDatabase::CheckTables()
{
    tables.clear();
    wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (rows.NextRow())
        tables.insert(rows.GetAsString(0));
    wxString missing;
    for (const char* table : requiredTables) {
        if (tables.count(table) == 0)
            missing += (missing.empty() ? "" : ", ") + wxString(table);
    }
    if (!missing.empty())
        throw StoreError(wxString::Format(
            "The word database \"%s\" cannot be used: it lacks the table(s) %s. It is not a word database of this program, or it is damaged.",
            path, missing));
}

void WordDatabase::ConfigureJournal()
{
    // WAL keeps reads and the single-row writes of a study session cheap;
    // synchronous=FULL makes each commit as durable as the rollback journal
    // with full sync. A folder that cannot hold the -wal file keeps the
    // rollback journal, which is just as safe.
    try {
        db.ExecuteQuery("PRAGMA journal_mode = WAL").NextRow();
    } catch (const wxSQLite3Exception&) {
    }
    db.ExecuteQuery("PRAGMA synchronous = FULL").NextRow();
    db.ExecuteQuery("PRAGMA temp_store = MEMORY").NextRow();
}

wxSQLite3ResultSet WordDatabase::Query(const wxString& sql)
{
    if (!db.IsOpen())
        throw StoreError(_("The word database is not open."));
    return db.ExecuteQuery(sql);
}

void WordDatabase::ForEachInt(const wxString& sql, const std::function<void(int)>& onRow)
{
    try {
        wxSQLite3ResultSet rows = Query(sql);
        while (rows.NextRow())
            onRow(rows.GetInt(0, 0));
    } catch (const wxSQLite3Exception& e) {
        throw Failure(e);
    }
}

void WordDatabase::ForEachText(const wxString& sql, const std::function<void(const wxString&)>& onRow)
{
    try {
        wxSQLite3ResultSet rows = Query(sql);
        while (rows.NextRow())
            onRow(SqlRow(rows).Text(0));
    } catch (const wxSQLite3Exception& e) {
        throw Failure(e);
    }
}

void WordDatabase::Execute(const wxString& sql)
{
    CheckFileStillThere();
    try {
        wxSQLite3ResultSet rows = Query(sql);
        while (rows.NextRow()) {
        }
    } catch (const wxSQLite3Exception& e) {
        throw Failure(e);
    }
}

wxString SqlRow::Text(int column) const
{
    int length = 0;
    const unsigned char* bytes = rows.GetBlob(column, length);
    return TextFromStoredBytes(bytes, static_cast<std::size_t>(length));
}

long long SqlRow::Int64(int column, long long ifNull) const
{
    return rows.GetInt64(column, wxLongLong(ifNull)).GetValue();
}

SqlBlob SqlRow::Blob(int column) const
{
    int length = 0;
    const unsigned char* bytes = rows.GetBlob(column, length);
    return bytes ? SqlBlob(bytes, bytes + length) : SqlBlob();
}

wxSQLite3Statement WordDatabase::Prepare(const wxString& sql, const SqlParams& params)
{
    if (!db.IsOpen())
        throw StoreError(_("The word database is not open."));
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::nullptr_t>)
                    statement.BindNull(index);
                else if constexpr (std::is_same_v<Value, long long>)
                    statement.Bind(index, wxLongLong(value));
                else if constexpr (std::is_same_v<Value, SqlBlob>) {
                    // A null pointer would bind NULL: an empty blob is a zero blob.
                    if (value.empty())
                        statement.BindZeroBlob(index, 0);
                    else
                        statement.Bind(index, value.data(), static_cast<int>(value.size()));
                }
                else
                    statement.Bind(index, value);
            },
            params[i]);
    }
    return statement;
}

void WordDatabase::ForEachRow(const wxString& sql, const SqlParams& params,
                              const std::function<void(const SqlRow&)>& onRow)
{
    try {
        wxSQLite3Statement statement = Prepare(sql, params);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        const SqlRow row(rows);
        while (rows.NextRow())
            onRow(row);
    } catch (const wxSQLite3Exception& e) {
        throw Failure(e);
    }
}

int WordDatabase::Execute(const wxString& sql, const SqlParams& params)
{
    CheckFileStillThere();
    try {
        wxSQLite3Statement statement = Prepare(sql, params);
        return statement.ExecuteUpdate();
    } catch (const wxSQLite3Exception& e) {
        throw Failure(e);
    }
}

namespace {

// The names of the tables features.sql creates, read from its text so that
// a table added there is checked for without a second list.
std::vector<wxString> FeatureTableNames()
{
    std::vector<wxString> names;
    for (const SchemaTable& table : SchemaTables(featureTablesSchema))
        names.push_back(wxString::FromUTF8(table.name));
    return names;
}

// The feature schema's CREATE INDEX IF NOT EXISTS statements: an index added
// in a later release is given to a file whose tables are there already.
std::vector<wxString> FeatureIndexStatements()
{
    std::vector<wxString> statements;
    const wxString schema = wxString::FromUTF8(featureTablesSchema);
    size_t at = 0;
    while ((at = schema.find("CREATE INDEX IF NOT EXISTS", at)) != wxString::npos) {
        const size_t end = schema.find(';', at);
        if (end == wxString::npos)
            break;
        statements.push_back(schema.substr(at, end - at + 1));
        at = end;
    }
    return statements;
}

} // namespace

bool WordDatabase::HasFeatureTables() const
{
    static const std::vector<wxString> names = FeatureTableNames();
    for (const wxString& table : names) {
        if (!HasTable(table))
            return false;
    }
    return true;
}

void WordDatabase::EnsureFeatureTables()
{
    if (HasFeatureTables()) {
        // Indexes only make reading quicker: a read-only file goes without.
        if (featureIndexesEnsured || readOnly)
            return;
        static const std::vector<wxString> indexes = FeatureIndexStatements();
        // Called inside a caller's transaction, the indexes join it.
        std::optional<Transaction> upgrade;
        if (db.GetAutoCommit())
            upgrade.emplace(*this);
        try {
            for (const wxString& index : indexes)
                db.ExecuteUpdate(index);
        } catch (const wxSQLite3Exception& e) {
            throw Failure(e);
        }
        if (upgrade)
            upgrade->Commit();
        featureIndexesEnsured = true;
        return;
    }
    if (readOnly)
        throw StoreError(wxString::Format(
            "The word database \"%s\" is read-only, so it cannot be given the tables this feature keeps its "
            "data in. Make the file writable and try again.",
            path));
    {
        Transaction upgrade(*this);
        try {
            db.ExecuteUpdate(wxString::FromUTF8(featureTablesSchema));
        } catch (const wxSQLite3Exception& e) {
            throw Failure(e);
        }
        upgrade.Commit();
        featureIndexesEnsured = true;
    }
    try {
        CheckTables();
    } catch (const wxSQLite3Exception& e) {
        throw Failure(e);
    }
}

WordDatabase::Transaction::Transaction(WordDatabase& owner) : database(owner)
{
    database.CheckFileStillThere();
    try {
        database.db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
        open = true;
    } catch (const wxSQLite3Exception& e) {
        throw database.Failure(e);
    }
}

void WordDatabase::Transaction::Commit()
{
    try {
        database.db.Commit();
        open = false;
    } catch (const wxSQLite3Exception& e) {
        throw database.Failure(e);
    }
}

WordDatabase::Transaction::~Transaction()
{
    if (!open)
        return;
    try {
        database.db.Rollback();
    } catch (const wxSQLite3Exception&) {
        // Nothing more can be done here; SQLite rolls an unfinished
        // transaction back on its own when the connection closes.
    }
}
