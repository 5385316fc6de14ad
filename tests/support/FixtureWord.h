// SPDX-License-Identifier: GPL-3.0-or-later
// One word of a test's word database, and writing its rows the way the
// importer writes a word.
#pragma once

#include "store/Schema.h"

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <vector>

struct FixtureWord {
    int id;
    std::vector<wxString> writtenForms;
    std::vector<wxString> readings;
    std::vector<wxString> glosses;
    std::vector<wxString> codes;  // category rows, in this order ("&n;")
    int rating = 0;
    int views = 0;
    // False for a word whose row in main is missing while its other rows are
    // there, as in a file another program damaged: decks must not show it.
    bool hasMainRow = true;
};

// A row in main (unless the word has none), and one row per text in kanji,
// hirakata, english and category, in the order given.
inline void InsertFixtureWord(wxSQLite3Database& db, const FixtureWord& word)
{
    if (word.hasMainRow) {
        wxSQLite3Statement main = db.PrepareStatement("INSERT INTO main (id, frequency_id, nbview) VALUES (?, ?, ?)");
        main.Bind(1, word.id);
        main.Bind(2, word.rating);
        main.Bind(3, word.views);
        main.ExecuteUpdate();
    }
    const auto insertTexts = [&](const char* sql, const std::vector<wxString>& texts) {
        wxSQLite3Statement insert = db.PrepareStatement(sql);
        for (const wxString& text : texts) {
            insert.Bind(1, word.id);
            insert.Bind(2, text);
            insert.ExecuteUpdate();
            insert.Reset();
        }
    };
    insertTexts("INSERT INTO kanji (main_id, kanji) VALUES (?, ?)", word.writtenForms);
    insertTexts("INSERT INTO hirakata (main_id, hirakata) VALUES (?, ?)", word.readings);
    insertTexts("INSERT INTO english (main_id, english) VALUES (?, ?)", word.glosses);
    insertTexts("INSERT INTO category (main_id, category) VALUES (?, ?)", word.codes);
}

// A new word database at path holding the words, in one transaction.
inline void WriteFixtureDatabase(const wxString& path, const std::vector<FixtureWord>& words)
{
    wxSQLite3Database file;
    file.Open(path);
    file.Begin();
    CreateWordSchema(file);
    for (const FixtureWord& word : words)
        InsertFixtureWord(file, word);
    file.Commit();
    file.Close();
}
