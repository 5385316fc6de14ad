// Writes the word tables of a new database file in one transaction.
#pragma once

#include "tools/import/DictionaryWord.h"
#include "tools/import/Sqlite.h"

#include <optional>

namespace dictimport {

struct RowCounts {
    std::uint64_t words = 0;
    std::uint64_t writtenForms = 0;
    std::uint64_t readings = 0;
    std::uint64_t glosses = 0;
    std::uint64_t codes = 0;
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

    bool AddWord(const DictionaryWord& word) override;
    void AddWrittenForm(long long id, const std::string& form) override;
    void AddCode(long long id, const std::string& code) override;

    // The open connection, inside the transaction, for carrying progress.
    sqlite3* Connection() { return db.get(); }
    const RowCounts& Counts() const { return counts; }

    // Builds the indexes, records the source, commits and closes the file.
    void Finish(const SourceRecord& source);

private:
    struct Inserts {
        explicit Inserts(sqlite3* db);
        Statement word, writtenForm, reading, gloss, code;
    };
    void AddRows(Statement& insert, long long id, const std::vector<std::string>& texts, std::uint64_t& count);

    SqliteConnection db;
    std::vector<std::string> indexDefinitions;
    std::optional<Inserts> inserts;
    RowCounts counts;
};

} // namespace dictimport
