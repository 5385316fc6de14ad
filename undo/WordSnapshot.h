// SPDX-License-Identifier: GPL-3.0-or-later
// Every row of one word, exactly as stored, taken before the word is
// deleted so that undo can put each row back byte for byte: the same
// values of the same types, under the same row ids, so that the rows also
// come back in the order they were read in before.
#pragma once

#include "store/WordDatabase.h"

#include <vector>

namespace undo {

struct StoredRow {
    long long rowId = 0;
    SqlParams values; // one per column, in the table's column order
};

struct TableRows {
    wxString table;
    std::vector<wxString> columns;
    // The table's INTEGER PRIMARY KEY is the row id itself (main.id); its
    // rows are put back through that column alone.
    bool rowIdIsColumn = false;
    std::vector<StoredRow> rows;
};

struct WordSnapshot {
    long long wordId = 0;
    std::vector<TableRows> tables; // main, kanji, hirakata, english, category
};

// Throw StoreError.
WordSnapshot SnapshotWord(WordDatabase& db, long long wordId);
// Puts the rows back and forgets the program's record of the deletion
// (deleted_word); call inside a transaction.
void RestoreWord(WordDatabase& db, const WordSnapshot& snapshot);

} // namespace undo
