// Small word databases in memory for the deck tests, and reading a query's
// rows the way the program reads them (column 0, NULL as 0).
#pragma once

#include "deck/DeckQueries.h"
#include "store/Schema.h"

#include <wx/wxsqlite3.h>

#include <vector>

struct FixtureWord {
    int id;
    bool hasMainRow;
    int rating;
    std::vector<const char*> codes;
};

// A main row (unless the word has none), one written form, reading and
// gloss, and one category row per code, in the order given.
template <typename Words>
void InsertFixtureWords(wxSQLite3Database& db, const Words& words)
{
    for (const FixtureWord& word : words) {
        if (word.hasMainRow)
            db.ExecuteUpdate(
                wxString::Format("INSERT INTO main (id, frequency_id) VALUES (%d, %d)", word.id, word.rating));
        db.ExecuteUpdate(wxString::Format("INSERT INTO kanji VALUES (%d, 'k%d')", word.id, word.id));
        db.ExecuteUpdate(wxString::Format("INSERT INTO hirakata VALUES (%d, 'h%d')", word.id, word.id));
        db.ExecuteUpdate(wxString::Format("INSERT INTO english VALUES (%d, 'e%d')", word.id, word.id));
        for (const char* code : word.codes)
            db.ExecuteUpdate(wxString::Format("INSERT INTO category VALUES (%d, '%s')", word.id, code));
    }
}

template <typename Id = int>
std::vector<Id> QueryRows(wxSQLite3Database& db, const wxString& query)
{
    std::vector<Id> ids;
    wxSQLite3ResultSet rows = db.ExecuteQuery(query);
    while (rows.NextRow())
        ids.push_back(static_cast<Id>(rows.GetInt(0, 0)));
    return ids;
}

// The count statement of a deck query; -1 when it gives no row.
inline int QueryCount(wxSQLite3Database& db, const wxString& deckQuery)
{
    int count = -1;
    wxSQLite3ResultSet rows = db.ExecuteQuery(CountStatement(deckQuery));
    while (rows.NextRow())
        count = rows.GetInt(0, 0);
    return count;
}
