// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the word tables of a new database file in one transaction.
#pragma once

#include "tools/import/DictionaryWord.h"
#include "tools/import/Sqlite.h"

#include <map>
#include <optional>
#include <unordered_set>

namespace dictimport {

struct RowCounts {
    std::uint64_t words = 0;
    std::uint64_t writtenForms = 0;
    std::uint64_t readings = 0;
    std::uint64_t glosses = 0;
    std::uint64_t codes = 0;
    std::uint64_t common = 0;  // words with a priority row
    // Codes outside the 54, with the deck code each became ("" for none).
    std::map<std::pair<std::string, std::string>, std::uint64_t> mappedCodes;
};

// Where the words came from, kept in the file beside the word tables so
// that a later update knows whether ids can be matched.
struct SourceRecord {
    std::string format;  // "EDICT" or "JMdict"
    std::string file;
    bool idsAreEntryNumbers = false;
};

// The importer's own table; the program ignores it.
extern const char* const sourceTableName;

class WordFileWriter : public WordSink {
public:
    // `path` must be a new, empty file: the writer turns off the journal,
    // which only a file nobody else can see yet may do without.
    explicit WordFileWriter(const std::string& path);

    bool AddWord(DictionaryWord word) override;

    // The open connection, inside the transaction, with every word added
    // so far in its tables: for carrying progress.
    sqlite3* Connection();
    const RowCounts& Counts() const { return counts; }

    // Builds the indexes, records the source, commits and closes the file.
    void Finish(const SourceRecord& source);

private:
    // Rows of one table, inserted many to a statement: SQLite's cost per
    // statement is as large as its cost per row.
    class BatchedInsert {
    public:
        // `row` is the VALUES tuple of one row, its first parameter the id
        // and its second, if any, the text.
        BatchedInsert(sqlite3* db, const std::string& insert, const std::string& row);
        void Add(long long id, const std::string& text = {});
        void Flush();

    private:
        static constexpr std::size_t rowsPerStatement = 64;
        void Run(Statement& statement, std::size_t first, std::size_t count);

        bool hasText;
        Statement many;
        Statement one;
        std::vector<long long> ids;
        std::string texts;  // the pending texts, back to back
        std::vector<std::size_t> ends;
    };
    struct Inserts {
        explicit Inserts(sqlite3* db);
        void Flush();
        BatchedInsert word, writtenForm, reading, gloss, code;
        Statement priority, originalCode;
    };
    // The ids written so far, in one open-addressing table: a node of
    // its own for each of 220,000 ids, made between the words' passing
    // texts, left the heap too scattered to give back after the import.
    class IdSet {
    public:
        explicit IdSet(std::size_t expected);
        bool Insert(long long id);  // false when id is there already

    private:
        void Grow();
        std::vector<long long> slots;  // empty: the value below
        std::size_t count = 0;
    };
    void AddRows(BatchedInsert& insert, long long id, const std::vector<std::string>& texts, std::uint64_t& count);

    SqliteConnection db;
    std::optional<Inserts> inserts;
    IdSet ids{300000};  // the full dictionaries: no growing
    RowCounts counts;
};

} // namespace dictimport
