// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/WordSnapshot.h"

#include "deck/KeptDecks.h"

namespace undo {

namespace {

struct WordTable {
    const char* name;
    const char* wordColumn;
};

// The tables a deletion empties of the word, in the order it deletes.
const WordTable wordTables[] = {
    {"main", "id"}, {"kanji", "main_id"}, {"hirakata", "main_id"}, {"english", "main_id"}, {"category", "main_id"},
};

// Names come from the file's own schema, never from typed text; quoted so
// that any name SQLite allows is read as a name.
wxString QuotedName(const wxString& name)
{
    wxString quoted = name;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

TableRows ColumnsOf(WordDatabase& db, const wxString& table)
{
    TableRows rows;
    rows.table = table;
    int keyColumns = 0;
    bool integerKey = false;
    db.ForEachRow("SELECT name, upper(type), pk FROM pragma_table_info(?1) ORDER BY cid", {table},
                  [&](const SqlRow& row) {
                      rows.columns.push_back(row.Text(0));
                      if (row.Int(2) > 0) {
                          ++keyColumns;
                          integerKey = row.Text(1) == "INTEGER";
                      }
                  });
    rows.rowIdIsColumn = keyColumns == 1 && integerKey;
    return rows;
}

SqlValue ValueOf(const SqlRow& row, int typeColumn)
{
    const wxString type = row.Text(typeColumn);
    const int value = typeColumn + 1;
    if (type == "integer")
        return row.Int64(value);
    if (type == "real")
        return row.Double(value);
    if (type == "null")
        return nullptr;
    return row.Text(value);
}

} // namespace

WordSnapshot SnapshotWord(WordDatabase& db, long long wordId)
{
    WordSnapshot snapshot;
    snapshot.wordId = wordId;
    for (const WordTable& wordTable : wordTables) {
        TableRows rows = ColumnsOf(db, wordTable.name);
        // Per column its type, then its value, so that an integer stays an
        // integer and a text a text. The word tables hold no blobs (the
        // program and the importer write none), so those are not kept apart.
        wxString select = "SELECT rowid";
        for (const wxString& column : rows.columns)
            select += ", typeof(" + QuotedName(column) + "), " + QuotedName(column);
        select += " FROM " + QuotedName(rows.table) + " WHERE " + QuotedName(wordTable.wordColumn)
                  + " = ?1 ORDER BY rowid";
        db.ForEachRow(select, {wordId}, [&rows](const SqlRow& row) {
            StoredRow stored;
            stored.rowId = row.Int64(0);
            for (size_t column = 0; column < rows.columns.size(); ++column)
                stored.values.push_back(ValueOf(row, 1 + 2 * static_cast<int>(column)));
            rows.rows.push_back(std::move(stored));
        });
        snapshot.tables.push_back(std::move(rows));
    }
    return snapshot;
}

namespace {

wxString InsertStatement(const TableRows& rows)
{
    wxString columns = rows.rowIdIsColumn ? "" : "rowid";
    wxString values = rows.rowIdIsColumn ? "" : "?1";
    int parameter = rows.rowIdIsColumn ? 0 : 1;
    for (const wxString& column : rows.columns) {
        columns += (columns.empty() ? "" : ", ") + QuotedName(column);
        values += (values.empty() ? "" : ", ") + wxString::Format("?%d", ++parameter);
    }
    return "INSERT INTO " + QuotedName(rows.table) + " (" + columns + ") VALUES (" + values + ")";
}

} // namespace

void RestoreWord(WordDatabase& db, const WordSnapshot& snapshot)
{
    KeptDeckChange keptDecks(db, static_cast<Deck::WordId>(snapshot.wordId));
    for (const TableRows& rows : snapshot.tables) {
        const wxString insert = InsertStatement(rows);
        for (const StoredRow& row : rows.rows) {
            SqlParams params;
            if (!rows.rowIdIsColumn)
                params.emplace_back(row.rowId);
            params.insert(params.end(), row.values.begin(), row.values.end());
            db.Execute(insert, params);
        }
    }
    if (db.HasTable("deleted_word"))
        db.Execute("DELETE FROM deleted_word WHERE main_id = ?1", {snapshot.wordId});
    keptDecks.Done();
}

} // namespace undo
