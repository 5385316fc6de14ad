// wxsqlite3.h names enum values that sqlite3.h defines as macros, so it
// must come first.
#include "store/Schema.h"

#include "tools/import/WordFileWriter.h"

#include <ctime>

namespace dictimport {

const char* const sourceTableName = "dictionary_source";

WordFileWriter::Inserts::Inserts(sqlite3* db)
    : word(db, "INSERT INTO main (id, frequency_id, nbview) VALUES (?, 0, 0)"),
      writtenForm(db, "INSERT INTO kanji (main_id, kanji) VALUES (?, ?)"),
      reading(db, "INSERT INTO hirakata (main_id, hirakata) VALUES (?, ?)"),
      gloss(db, "INSERT INTO english (main_id, english) VALUES (?, ?)"),
      code(db, "INSERT INTO category (main_id, category) VALUES (?, ?)")
{
}

WordFileWriter::WordFileWriter(const std::string& path)
    : db(OpenSqlite(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
{
    // The file is renamed into place only once complete, so a crash leaves
    // a stray temporary file, never a damaged database: no journal needed.
    Exec(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                   "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -65536; "
                   "PRAGMA temp_store = MEMORY");
    Exec(db.get(), "BEGIN");
    Exec(db.get(), wordDatabaseSchema);
    // Filling indexes row by row costs more than building them once at the
    // end; the schema stays the one source of their definitions.
    Statement indexes(db.get(), "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    std::vector<std::string> names;
    while (indexes.NextRow()) {
        names.push_back(indexes.Text(0));
        indexDefinitions.push_back(indexes.Text(1));
    }
    for (const std::string& name : names)
        Exec(db.get(), "DROP INDEX \"" + name + "\"");
    inserts.emplace(db.get());
}

bool WordFileWriter::AddWord(const DictionaryWord& word)
{
    if (inserts->word.Bind(1, word.id).Run() == SQLITE_CONSTRAINT)
        return false;
    ++counts.words;
    AddRows(inserts->writtenForm, word.id, word.writtenForms, counts.writtenForms);
    AddRows(inserts->reading, word.id, word.readings, counts.readings);
    AddRows(inserts->gloss, word.id, word.glosses, counts.glosses);
    AddRows(inserts->code, word.id, word.codes, counts.codes);
    return true;
}

void WordFileWriter::AddWrittenForm(long long id, const std::string& form)
{
    inserts->writtenForm.Bind(1, id).Bind(2, form).Run();
    ++counts.writtenForms;
}

void WordFileWriter::AddCode(long long id, const std::string& code)
{
    inserts->code.Bind(1, id).Bind(2, code).Run();
    ++counts.codes;
}

void WordFileWriter::AddRows(Statement& insert, long long id, const std::vector<std::string>& texts,
                             std::uint64_t& count)
{
    for (const std::string& text : texts) {
        insert.Bind(1, id).Bind(2, text).Run();
        ++count;
    }
}

void WordFileWriter::Finish(const SourceRecord& source)
{
    inserts.reset();
    for (const std::string& definition : indexDefinitions)
        Exec(db.get(), definition);
    char date[32] = "";
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    Exec(db.get(), std::string("CREATE TABLE ") + sourceTableName +
                       " (format TEXT NOT NULL, ids TEXT NOT NULL, file TEXT NOT NULL, imported TEXT NOT NULL)");
    {
        Statement record(db.get(), std::string("INSERT INTO ") + sourceTableName + " VALUES (?, ?, ?, ?)");
        const std::string ids = source.idsAreEntryNumbers ? "entry" : "line";
        record.Bind(1, source.format).Bind(2, ids).Bind(3, source.file).Bind(4, std::string(date)).Run();
    }
    Exec(db.get(), "COMMIT");
    sqlite3* raw = db.release();
    const int rc = sqlite3_close(raw);
    if (rc != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(raw);
        sqlite3_close_v2(raw);
        throw SqliteError(message, rc);
    }
}

} // namespace dictimport
