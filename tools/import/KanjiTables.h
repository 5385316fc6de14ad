// SPDX-License-Identifier: GPL-3.0-or-later
// The kanji tables of the word database (store/features.sql:
// kanji_character, kanji_meaning, kanji_reading), written from KANJIDIC2,
// or carried from the old file by --keep-progress when no kanji file was
// read this time: they are derived from the kanji file, not from the words,
// so that an update of the dictionary alone keeps them.
#pragma once

#include "tools/import/Kanjidic.h"
#include "tools/import/KeepProgress.h"
#include "tools/import/Sqlite.h"

#include <cstdint>
#include <vector>

namespace dictimport {

struct KanjiCounts {
    std::uint64_t characters = 0;
    std::uint64_t meanings = 0;
    std::uint64_t readings = 0;
};

// Replaces the rows of the kanji tables with the entries (an entry without
// a literal is left out). Throws SqliteError.
KanjiCounts WriteKanjiTables(sqlite3* db, const std::vector<KanjiEntry>& kanji);

// The rows of the kanji tables an old file has (none for a file made
// before them).
std::vector<TableRows> ReadKanjiTables(sqlite3* db);

// Writes rows read by ReadKanjiTables into the new file's tables, column by
// name; the counts of what was written. Throws SqliteError.
KanjiCounts CarryKanjiTables(const std::vector<TableRows>& tables, sqlite3* db);

} // namespace dictimport
