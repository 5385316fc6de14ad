// SPDX-License-Identifier: GPL-3.0-or-later
// Small word databases in memory for the deck tests, and reading a query's
// rows the way the program reads them (column 0, NULL as 0).
#pragma once

#include "deck/DeckQueries.h"
#include "store/Schema.h"
#include "tests/support/FixtureWord.h"

#include <wx/wxsqlite3.h>

#include <utility>
#include <vector>

// A word as the deck tests need it: a rating and category codes, with
// placeholder texts ("k10", "h10", "e10") as its one written form, reading
// and gloss.
inline FixtureWord DeckWord(int id, int rating, std::vector<wxString> codes)
{
    const wxString number = wxString::Format("%d", id);
    return FixtureWord{id, {"k" + number}, {"h" + number}, {"e" + number}, std::move(codes), rating};
}

inline FixtureWord WithoutMainRow(FixtureWord word)
{
    word.hasMainRow = false;
    return word;
}

template <typename Words>
void InsertFixtureWords(wxSQLite3Database& db, const Words& words)
{
    for (const FixtureWord& word : words)
        InsertFixtureWord(db, word);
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
