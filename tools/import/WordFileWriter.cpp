// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/WordFileWriter.h"

#include <cstdint>
#include <limits>

#include "store/Priority.h"
#include "store/SchemaText.h"
#include "tools/import/CategoryMap.h"

#include <ctime>

namespace dictimport {

// Writes imported words into a new database within a single transaction. AddWord refuses a
// repeated id, then spreads the word over the tables: the plentiful rows wait in a BatchedInsert
// for each table, while priorities and mapped codes are inserted at once. Rows still waiting are
// not in the file, so Connection and Finish flush them first. Finish must be the last call: it
// drops the statements, records the source, commits and closes the connection.
const char* const sourceTableName = "dictionary_source";

namespace {

// A count of 3 and the row "(?, ?)" give "... VALUES (?, ?), (?, ?), (?, ?)".
std::string RepeatedRows(const std::string& insert, const std::string& row, std::size_t count)
{
    std::string sql = insert;
    for (std::size_t i = 0; i < count; ++i)
        sql += (i == 0 ? "" : ", ") + row;
    return sql;
}

} // namespace

// Prepares the same insert for a full batch and for a single row, the latter for what is left
// over. The row text also tells whether a text is bound: "(?, 0, 0)" holds no "?, ?", so it takes
// the id alone.
WordFileWriter::BatchedInsert::BatchedInsert(sqlite3* db, const std::string& insert, const std::string& row)
    : hasText(row.find("?, ?") != std::string::npos),
      many(db, RepeatedRows(insert, row, rowsPerStatement)),
      one(db, RepeatedRows(insert, row, 1))
{
}

// The texts lie end to end in one string, with ends marking where each stops: "ab" and "cde" are
// kept as "abcde" with ends 2 and 5. A full batch is written immediately, so there are never more
// than rowsPerStatement rows waiting.
void WordFileWriter::BatchedInsert::Add(long long id, const std::string& text)
{
    ids.push_back(id);
    texts += text;
    ends.push_back(texts.size());
    if (ids.size() == rowsPerStatement)
        Flush();
}

// Either the batch is full and goes out in one statement, or its rows go out one by one. With
// nothing waiting it does nothing.
void WordFileWriter::BatchedInsert::Flush()
{
    std::size_t first = 0;
    if (ids.size() == rowsPerStatement) {
        Run(many, 0, rowsPerStatement);
        first = rowsPerStatement;
    }
    for (; first < ids.size(); ++first)
        Run(one, first, 1);
    // Emptied only after the statements have run, because their bound texts point into this
    // buffer.
    ids.clear();
    texts.clear();
    ends.clear();
}

void WordFileWriter::BatchedInsert::Run(Statement& statement, std::size_t first, std::size_t count)
{
    const int perRow = hasText ? 2 : 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t row = first + i;
        // SQLite numbers parameters from 1 across all rows: with two per row, row 3 of the
        // statement takes parameters 7 and 8.
        const int parameter = static_cast<int>(i) * perRow + 1;
        statement.Bind(parameter, ids[row]);
        if (hasText) {
            // A text begins where the one before it ended. The index counts from the start of the
            // batch, not from first, so single leftover rows find their text too.
            const std::size_t begin = row == 0 ? 0 : ends[row - 1];
            statement.Bind(parameter + 1, std::string_view(texts).substr(begin, ends[row] - begin));
        }
    }
    statement.Run();
}

WordFileWriter::Inserts::Inserts(sqlite3* db)
    : word(db, "INSERT INTO main (id, frequency_id, nbview) VALUES ", "(?, 0, 0)"),
      writtenForm(db, "INSERT INTO kanji (main_id, kanji) VALUES ", "(?, ?)"),
      reading(db, "INSERT INTO hirakata (main_id, hirakata) VALUES ", "(?, ?)"),
      gloss(db, "INSERT INTO english (main_id, english) VALUES ", "(?, ?)"),
      code(db, "INSERT INTO category (main_id, category) VALUES ", "(?, ?)"),
      priority(db, "INSERT INTO priority (main_id, rank, tags) VALUES (?, ?, ?)"),
      originalCode(db, "INSERT INTO category_original (main_id, original, category) VALUES (?, ?, ?)")
{
}

// The two plain statements hold nothing back, so they need no flush. Their rows can therefore
// reach the file before the word's own row in main.
void WordFileWriter::Inserts::Flush()
{
    for (BatchedInsert* insert : {&word, &writtenForm, &reading, &gloss, &code})
        insert->Flush();
}

namespace {

// No word has this id (ids are 32-bit, DictionaryWord.h).
constexpr long long emptySlot = std::numeric_limits<long long>::min();

// slotCount must be a power of two, since the mask stands in for a modulo. The shift drops the
// lowest bits of the product, which depend on the lowest bits of the id alone.
std::size_t SlotOf(long long id, std::size_t slotCount)
{
    // Fibonacci hashing: line numbers and entry numbers are close together.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ULL) >> 20) &
           (slotCount - 1);
}

// Gives 64 for 40, and never less than 16.
std::size_t PowerOfTwoAtLeast(std::size_t count)
{
    std::size_t slots = 16;
    while (slots < count)
        slots *= 2;
    return slots;
}

} // namespace

// Twice the expected number keeps the table at most half full without growing: 1000 ids get 2048
// slots.
WordFileWriter::IdSet::IdSet(std::size_t expected) : slots(PowerOfTwoAtLeast(expected * 2), emptySlot)
{
}

// Starts at the id's slot and walks on, wrapping at the end, until it meets the id (a duplicate,
// false) or a free slot (stored, true).
bool WordFileWriter::IdSet::Insert(long long id)
{
    // Staying at most half full keeps free slots in the table, without which the search for a new
    // id would not end. Sixteen slots hold 8 ids; the ninth makes them 32.
    if ((count + 1) * 2 > slots.size())
        Grow();
    for (std::size_t slot = SlotOf(id, slots.size());; slot = (slot + 1) & (slots.size() - 1)) {
        if (slots[slot] == id)
            return false;
        if (slots[slot] == emptySlot) {
            slots[slot] = id;
            ++count;
            return true;
        }
    }
}

void WordFileWriter::IdSet::Grow()
{
    std::vector<long long> old(slots.size() * 2, emptySlot);
    // After the swap slots is the larger, empty table and old holds the ids. Each must be inserted
    // afresh, as its place depends on the table's size; Insert counts them again from zero.
    old.swap(slots);
    count = 0;
    for (const long long id : old) {
        if (id != emptySlot)
            Insert(id);
    }
}

WordFileWriter::WordFileWriter(const std::string& path)
    : db(OpenSqlite(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
{
    // The file is renamed into place only once complete, so a crash leaves
    // a stray temporary file, never a damaged database: no journal needed.
    // 16 MB of page cache: with no journal a page that leaves it is only
    // written to the file (the system keeps it), and the 64 MB it had were
    // a quarter of the import's peak for no time measured.
    Exec(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
                   "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -16384; "
                   "PRAGMA temp_store = MEMORY");
    Exec(db.get(), "BEGIN");
    // The indexes stay in place during the inserts: words arrive in id
    // order, so the index pages grow at their ends, which measured faster
    // than dropping the indexes and building them afresh at the end.
    Exec(db.get(), wordDatabaseSchema);
    // The inserts can be prepared only once the schema has made their tables, hence not in the
    // initialiser list.
    inserts.emplace(db.get());
}

// Returns false for an id already seen, before anything is written or counted for the word.
bool WordFileWriter::AddWord(DictionaryWord word)
{
    // Checked here, since a batch runs only later.
    if (!ids.Insert(word.id))
        return false;
    inserts->word.Add(word.id);
    ++counts.words;
    AddRows(inserts->writtenForm, word.id, word.writtenForms, counts.writtenForms);
    AddRows(inserts->reading, word.id, word.readings, counts.readings);
    AddRows(inserts->gloss, word.id, word.glosses, counts.glosses);
    const WordCodes codes = MapWordCodes(word.codes);
    AddRows(inserts->code, word.id, codes.deckCodes, counts.codes);
    for (const auto& [original, deckCode] : codes.mapped) {
        inserts->originalCode.Bind(1, word.id).Bind(2, original).Bind(3, deckCode).Run();
        ++counts.mappedCodes[{original, deckCode}];
    }
    // A rank of 0 means no priority row, and the word is not counted as common.
    if (const int rank = PriorityRank(word.priorityTags)) {
        std::string tags;
        for (const std::string& tag : word.priorityTags)
            tags += (tags.empty() ? "" : " ") + tag;
        inserts->priority.Bind(1, word.id).Bind(2, rank).Bind(3, tags).Run();
        ++counts.common;
    }
    return true;
}

// Counts rows as they join the batch, which may be before they are written.
void WordFileWriter::AddRows(BatchedInsert& insert, long long id, const std::vector<std::string>& texts,
                             std::uint64_t& count)
{
    for (const std::string& text : texts) {
        insert.Add(id, text);
        ++count;
    }
}

// Queries on this handle see all rows added so far, though they are not yet committed. Not to be
// called after Finish, which destroys the inserts.
sqlite3* WordFileWriter::Connection()
{
    inserts->Flush();
    return db.get();
}

void WordFileWriter::Finish(const SourceRecord& source)
{
    inserts->Flush();
    // The statements must be finalised before the connection closes, or sqlite3_close refuses with
    // SQLITE_BUSY. The inner block below ends the record statement's life for the same reason.
    inserts.reset();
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
    // Taken from its owner so that the result of closing can be checked; the owner's deleter would
    // discard it.
    sqlite3* raw = db.release();
    const int rc = sqlite3_close(raw);
    if (rc != SQLITE_OK) {
        // After a refused close the handle is still open, so its message can be read before
        // sqlite3_close_v2 lets it go.
        const std::string message = sqlite3_errmsg(raw);
        sqlite3_close_v2(raw);
        throw SqliteError(message, rc);
    }
}

} // namespace dictimport
