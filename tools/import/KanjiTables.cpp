// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/KanjiTables.h"

#include "tools/import/Utf8.h"

#include <algorithm>
#include <string>

namespace dictimport {
namespace {

// Fills the three kanji tables in one of two ways: from parsed kanji entries, or with rows held in
// memory after being read from an old database. For the second way, ReadKanjiTables runs on the
// old file and its result goes to CarryKanjiTables with the new one. Both writers empty a table
// before they fill it and return counts per table.
const char* const characterTable = "kanji_character";
const char* const meaningTable = "kanji_meaning";
const char* const readingTable = "kanji_reading";
const char* const kanjiTables[] = {characterTable, meaningTable, readingTable};

void AddCount(KanjiCounts& counts, const std::string& table, std::uint64_t rows)
{
    // Any name but the first two counts as readings, so only names from kanjiTables may come here.
    if (table == characterTable)
        counts.characters += rows;
    else if (table == meaningTable)
        counts.meanings += rows;
    else
        counts.readings += rows;
}

} // namespace

KanjiCounts WriteKanjiTables(sqlite3* db, const std::vector<KanjiEntry>& kanji)
{
    for (const char* table : kanjiTables)
        Exec(db, std::string("DELETE FROM ") + table);
    Statement character(db, "INSERT OR IGNORE INTO kanji_character (literal, strokes, grade, jlpt, frequency, radical) "
                            "VALUES (?, ?, ?, ?, ?, ?)");
    Statement meaning(db, "INSERT INTO kanji_meaning (literal, position, meaning) VALUES (?, ?, ?)");
    Statement reading(db, "INSERT INTO kanji_reading (literal, kind, position, reading) VALUES (?, ?, ?, ?)");
    KanjiCounts counts;
    for (const KanjiEntry& entry : kanji) {
        if (entry.literal == 0)
            continue;
        const std::string literal = EncodeUtf8(std::u32string(1, entry.literal));
        character.Bind(1, literal)
            .Bind(2, entry.strokes)
            .Bind(3, entry.grade)
            .Bind(4, entry.jlpt)
            .Bind(5, entry.frequency)
            .Bind(6, entry.radical)
            .Run();
        ++counts.characters;
        // Positions start at 0 and keep the entry's order: three meanings get 0, 1 and 2.
        for (std::size_t i = 0; i < entry.meanings.size(); ++i, ++counts.meanings)
            meaning.Bind(1, literal).Bind(2, static_cast<long long>(i)).Bind(3, entry.meanings[i]).Run();
        // Each kind is numbered from 0 by itself: two on and three kun readings give on 0 to 1 and
        // kun 0 to 2, and add 5 to the count.
        const auto readings = [&](const char* kind, const std::vector<std::string>& texts) {
            for (std::size_t i = 0; i < texts.size(); ++i, ++counts.readings)
                reading.Bind(1, literal).Bind(2, kind).Bind(3, static_cast<long long>(i)).Bind(4, texts[i]).Run();
        };
        readings("on", entry.onReadings);
        readings("kun", entry.kunReadings);
    }
    return counts;
}

std::vector<TableRows> ReadKanjiTables(sqlite3* db)
{
    std::vector<TableRows> tables;
    for (const char* table : kanjiTables) {
        // A table the old file lacks gets no element here, so CarryKanjiTables leaves its
        // counterpart as it is.
        if (!HasTable(db, table))
            continue;
        TableRows rows{table, {}, -1, {}};
        // CarryKanjiTables picks cells by their index in this list, so it must have the order of
        // SELECT *.
        rows.columns = Columns(db, table);
        Statement select(db, std::string("SELECT * FROM ") + table);
        while (select.NextRow()) {
            std::vector<Cell> row;
            for (int i = 0; i < select.ColumnCount(); ++i)
                row.push_back(select.CellAt(i));
            rows.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(rows));
    }
    return tables;
}

KanjiCounts CarryKanjiTables(const std::vector<TableRows>& tables, sqlite3* db)
{
    KanjiCounts counts;
    for (const TableRows& table : tables) {
        const InsertByName match = MatchColumns(db, table.table, table.columns, "INSERT OR IGNORE");
        // Checked before the DELETE, so a table with no matching column keeps its rows.
        if (match.kept.empty())
            continue;
        Exec(db, "DELETE FROM " + QuotedName(table.table));
        Statement insert(db, match.sql);
        for (const std::vector<Cell>& row : table.rows) {
            // SQL parameters count from 1, and kept holds indexes into the old row: with kept {0,
            // 2}, row[0] goes to parameter 1 and row[2] to parameter 2.
            for (std::size_t i = 0; i < match.kept.size(); ++i)
                insert.Bind(static_cast<int>(i) + 1, row[match.kept[i]]);
            insert.Run();
        }
        AddCount(counts, table.table, table.rows.size());
    }
    return counts;
}

} // namespace dictimport
