// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchIndex.h"

#include "search/SearchKeys.h"
#include "store/StoredText.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <future>
#include <limits>
#include <optional>
#include <thread>

namespace search {

namespace {

// Raise whenever the keys or the layout of the index change: an index of
// another version is built anew.
constexpr int indexVersion = 3;

// A word without a priority mark sorts after every mark.
constexpr int unmarkedRank = 51;

// A sort key is the rank above the 32 bits of the word id, and a gloss's
// rowid that key above 12 bits of its place: the rank has 63 - 44 = 19
// bits. The ranks past this one (on a dictionary of more words than that)
// are all as rare as each other and keep their word order.
constexpr long long lastPackedRank = (1LL << 19) - 1;

bool HasIndexTable(WordDatabase& db, const char* catalogue)
{
    bool found = false;
    db.ForEachRow(wxString("SELECT 1 FROM ") + catalogue + " WHERE type = 'table' AND name = 'search_state'", {},
                  [&found](const SqlRow&) { found = true; });
    return found;
}

bool HasWordTable(WordDatabase& db, const wxString& table)
{
    bool found = false;
    db.ForEachRow("SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?1", {table},
                  [&found](const SqlRow&) { found = true; });
    return found;
}

// word_rank when the importer filled it, else the priority marks (an older
// file, or one imported before the ranks were made).
RankSource RankSourceOf(WordDatabase& db)
{
    bool ranked = false;
    if (HasWordTable(db, "word_rank"))
        db.ForEachRow("SELECT EXISTS (SELECT 1 FROM main.word_rank)", {},
                      [&ranked](const SqlRow& row) { ranked = row.Int(0) == 1; });
    if (ranked)
        return RankSource::wordRank;
    return HasWordTable(db, "priority") ? RankSource::priority : RankSource::none;
}

// The rank of a word in the sort key, and the join that gives it.
wxString RankExpression(RankSource source)
{
    switch (source) {
    case RankSource::wordRank:
        // Every word has a row; one added since the ranks were made comes
        // last.
        return wxString::Format("min(max(coalesce(word_rank.rank, %lld), 0), %lld)", lastPackedRank,
                                lastPackedRank);
    case RankSource::priority:
        return wxString::Format("min(max(coalesce(priority.rank, %d), 0), 63)", unmarkedRank);
    case RankSource::none:
        break;
    }
    return wxString::Format("%d", unmarkedRank);
}

wxString RankJoin(RankSource source, const char* table)
{
    switch (source) {
    case RankSource::wordRank:
        return wxString::Format(" LEFT JOIN main.word_rank ON word_rank.main_id = %s.main_id", table);
    case RankSource::priority:
        return wxString::Format(" LEFT JOIN main.priority ON priority.main_id = %s.main_id", table);
    case RankSource::none:
        break;
    }
    return {};
}

} // namespace

std::string GlossTableCreation(const std::string& schema)
{
    // Contentless: the rowid says everything a result needs, the gloss's
    // rank, word and place among the word's glosses.
    return "CREATE VIRTUAL TABLE " + schema + ".search_gloss USING fts5(gloss, content='', columnsize=0, "
           "tokenize='unicode61 remove_diacritics 2 tokenchars ''_''')";
}

std::string GlossRowsInsert(const std::string& schema)
{
    return "INSERT INTO " + schema + ".search_gloss (rowid, gloss) SELECT value ->> 0, value ->> 1 FROM json_each(?1)";
}

namespace {

// The statements of a build into schema ("main" or "temp"), in the three
// parts the steps run: the tables made afresh; the keys of the words with
// ids from ?1 to ?2 read, and the rows of their keys written; the state row. The ranks of a file with neither
// ranks nor the priority table are all unmarked.
struct BuildStatements {
    BuildStatements(const wxString& schema, RankSource rankSource);
    std::vector<wxString> tables;
    wxString writtenForms;
    wxString readings;
    wxString glosses;
    wxString formInsert;
    wxString glossInsert;
    wxString state;
};

BuildStatements::BuildStatements(const wxString& schema, RankSource rankSource)
{
    const wxString rank = RankExpression(rankSource);
    const auto joinRank = [rankSource](const char* table) { return RankJoin(rankSource, table); };
    // The words of one step: all keys of a word come in the same step.
    const auto ofTheStep = [](const char* table) { return wxString::Format("%s.main_id BETWEEN ?1 AND ?2", table); };
    // Sort keys put the everyday words first, by rank, then in word order;
    // the low 32 bits are the word id.
    const wxString sortKey = "((" + rank + ") << 32) | (%s.main_id & 4294967295)";
    const wxString s = schema + ".";
    tables = {
        "DROP TABLE IF EXISTS " + s + "search_state",
        "DROP TABLE IF EXISTS " + s + "search_form",
        "DROP TABLE IF EXISTS " + s + "search_gloss",
        // kind 0: written forms and readings, folded; kind 1: the loose
        // romaji of readings.
        "CREATE TABLE " + s + "search_form (kind INTEGER NOT NULL, key TEXT NOT NULL, sortkey INTEGER NOT NULL, "
            "PRIMARY KEY (kind, key, sortkey)) WITHOUT ROWID",
        wxString::FromUTF8(GlossTableCreation(schema.utf8_string())),
        "CREATE TABLE " + s + "search_state (version INTEGER NOT NULL, max_word_id INTEGER)",
    };
    // The texts of the words with ids from ?1 to ?2 and their sort keys;
    // the keys themselves are computed in C++ (KeysOfStep), on several
    // threads when the build has them. Readings come with every row, an
    // empty one too, which has a loose key of nothing.
    writtenForms = "SELECT kanji.kanji, " + wxString::Format(sortKey, "kanji") + " FROM main.kanji"
        + joinRank("kanji") + " WHERE kanji <> '' AND " + ofTheStep("kanji");
    readings = "SELECT hirakata.hirakata, " + wxString::Format(sortKey, "hirakata") + " FROM main.hirakata"
        + joinRank("hirakata") + " WHERE hirakata IS NOT NULL AND " + ofTheStep("hirakata");
    // A gloss's place among its word's glosses is counted as they come, in
    // the order of english_by_word (word, then rowid).
    glosses = "SELECT english.english, " + wxString::Format(sortKey, "english") + ", english.main_id FROM main.english"
        + joinRank("english") + " WHERE " + ofTheStep("english") + " ORDER BY english.main_id, english.rowid";
    // The keys as JSON rows [sortkey, "key"] of kind ?1 in ?2, and
    // [rowid, "gloss"] in ?1 (JsonRows).
    formInsert = "INSERT OR IGNORE INTO " + s + "search_form (kind, key, sortkey) "
        "SELECT ?1, value ->> 1, value ->> 0 FROM json_each(?2)";
    glossInsert = wxString::FromUTF8(GlossRowsInsert(schema.utf8_string()));
    // ?1: the highest word id when the last step's words were read.
    state = wxString::Format("INSERT INTO %ssearch_state (version, max_word_id) VALUES (%d, ?1)", s, indexVersion);
}

// A text of the word tables as stored (UTF-8, or what another program
// left) and what it sorts by in the index.
struct SourceText {
    std::string bytes;
    long long sortKey = 0;
    wxString Text() const
    {
        return TextFromStoredBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
};

// A row of search_form, its key in UTF-8: compared as bytes, in the BINARY
// order of the index.
struct FormKey {
    std::string key;
    long long sortKey = 0;
    bool operator<(const FormKey& other) const
    {
        const int order = key.compare(other.key);
        return order != 0 ? order < 0 : sortKey < other.sortKey;
    }
    bool operator==(const FormKey& other) const { return sortKey == other.sortKey && key == other.key; }
};

// A row of search_gloss, the text it is indexed as in UTF-8.
struct GlossKey {
    long long rowId = 0;
    std::string text;
};

// The rows of one step's keys: search_form's two kinds in key order, the
// glosses in rowid order (the order each index takes them in fastest).
struct StepKeys {
    std::vector<FormKey> forms;       // kind 0: written forms and readings, folded
    std::vector<FormKey> looseForms;  // kind 1: loose romaji of readings
    std::vector<GlossKey> glosses;
};

// Runs work(begin, end) on up to threads.count threads, each on its share
// of 0 to count (one share on this thread); rethrows the first failure
// once every thread has ended.
void OnShares(std::size_t count, KeyThreads threads, const std::function<void(std::size_t, std::size_t)>& work)
{
    // Fewer rows than this are not worth a thread's start.
    constexpr std::size_t fewestPerThread = 64;
    const std::size_t shares = std::max<std::size_t>(
        1, std::min<std::size_t>(static_cast<std::size_t>(threads.count), count / fewestPerThread));
    std::vector<std::exception_ptr> failures(shares);
    const auto share = [&](std::size_t index) {
        try {
            work(count * index / shares, count * (index + 1) / shares);
        } catch (...) {
            failures[index] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t index = 1; index < shares; ++index)
        helpers.emplace_back(share, index);
    share(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

std::string StoredBytes(const SqlRow& row, int column)
{
    const SqlBlob bytes = row.Blob(column);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<SourceText> ReadTexts(WordDatabase& db, const wxString& sql, const SqlParams& step)
{
    std::vector<SourceText> texts;
    db.ForEachRow(sql, step, [&texts](const SqlRow& row) { texts.push_back({StoredBytes(row, 0), row.Int64(1)}); });
    return texts;
}

// The glosses of the step with their index rowids: the sort key above 12
// bits of the gloss's place among its word's; a word's glosses past 4096
// are left out. The texts are still the stored ones.
std::vector<GlossKey> ReadGlosses(WordDatabase& db, const wxString& sql, const SqlParams& step)
{
    constexpr long long placesPerWord = 4096;
    std::vector<GlossKey> glosses;
    std::optional<long long> word;
    long long place = 0;
    db.ForEachRow(sql, step, [&](const SqlRow& row) {
        const long long wordId = row.Int64(2);
        place = word == wordId ? place + 1 : 0;
        word = wordId;
        if (place < placesPerWord)
            glosses.push_back({(row.Int64(1) << 12) | place, StoredBytes(row, 0)});
    });
    return glosses;
}

// Keys in index order, each once.
void SortUnique(std::vector<FormKey>& keys)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

// The texts of one step's words, as stored.
struct StepTexts {
    std::vector<SourceText> writtenForms;
    std::vector<SourceText> readings;
    std::vector<GlossKey> glosses; // texts not yet turned into what is indexed
};

StepTexts ReadStep(WordDatabase& db, const BuildStatements& statements, const SqlParams& step)
{
    return {ReadTexts(db, statements.writtenForms, step), ReadTexts(db, statements.readings, step),
            ReadGlosses(db, statements.glosses, step)};
}

// The keys of the step's texts computed on the build's threads (each share
// of the rows into its own places, so that no two threads write the same
// thing), then put in the order they are written in. Uses no database.
StepKeys KeysOfStep(StepTexts texts, KeyThreads threads)
{
    const std::vector<SourceText>& writtenForms = texts.writtenForms;
    const std::vector<SourceText>& readings = texts.readings;
    StepKeys keys;
    keys.glosses = std::move(texts.glosses);

    const std::size_t formCount = writtenForms.size();
    const std::size_t readingCount = readings.size();
    keys.forms.resize(formCount + readingCount);
    std::vector<FormKey> loose(readingCount);
    OnShares(formCount + readingCount + keys.glosses.size(), threads, [&](std::size_t begin, std::size_t end) {
        for (std::size_t at = begin; at < end; ++at) {
            if (at < formCount) {
                keys.forms[at] = {FoldKana(writtenForms[at].Text()).utf8_string(), writtenForms[at].sortKey};
            }
            else if (at < formCount + readingCount) {
                const SourceText& reading = readings[at - formCount];
                const wxString text = reading.Text();
                keys.forms[at] = {FoldKana(text).utf8_string(), reading.sortKey};
                loose[at - formCount] = {LooseReadingKey(text).utf8_string(), reading.sortKey};
            }
            else {
                std::string& gloss = keys.glosses[at - formCount - readingCount].text;
                gloss = GlossIndexText(
                            TextFromStoredBytes(reinterpret_cast<const unsigned char*>(gloss.data()), gloss.size()))
                            .utf8_string();
            }
        }
    });
    // An empty reading is no written form; only readings with romaji have
    // a loose key.
    std::size_t kept = formCount;
    for (std::size_t at = formCount; at < keys.forms.size(); ++at) {
        if (readings[at - formCount].bytes.empty())
            continue;
        // Not onto itself: a string moved onto itself may come out empty.
        if (kept != at)
            keys.forms[kept] = std::move(keys.forms[at]);
        ++kept;
    }
    keys.forms.resize(kept);
    for (FormKey& key : loose) {
        if (!key.key.empty())
            keys.looseForms.push_back(std::move(key));
    }
    SortUnique(keys.forms);
    SortUnique(keys.looseForms);
    // Rowids are unique: the sort key holds the word, the low bits the place.
    std::sort(keys.glosses.begin(), keys.glosses.end(),
              [](const GlossKey& a, const GlossKey& b) { return a.rowId < b.rowId; });
    return keys;
}

// A JSON string of UTF-8 text.
void AppendJsonString(std::string& json, const std::string& text)
{
    json += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        }
        else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        }
        else
            json += c;
    }
    json += '"';
}

// The rows as one JSON array of [number, "text"] pairs: a statement reads
// them with json_each, so that a step's rows go in through one statement
// each table (every statement into the full-text table writes out what it
// holds in memory at its end, and a statement of many values costs more to
// parse than to run).
template <typename Rows, typename Pair>
std::string JsonRows(Rows begin, Rows end, const Pair& pair)
{
    std::string json = "[";
    for (Rows row = begin; row != end; ++row) {
        const auto [number, text] = pair(*row);
        if (json.size() > 1)
            json += ',';
        json += '[';
        json += std::to_string(number);
        json += ',';
        AppendJsonString(json, text);
        json += ']';
    }
    json += ']';
    return json;
}

wxString TextOfJson(const std::string& json)
{
    return wxString::FromUTF8(json.data(), json.size());
}

// The rows of one kind in key order, a run of them to a statement: the
// table still takes them in order, and a run's JSON text (held as UTF-8,
// as wide text and again by SQLite, which parses it too) stays a few
// megabytes where the whole index's keys at once took some 200 MB.
void WriteFormRun(WordDatabase& db, const BuildStatements& statements, long long kind, const std::vector<FormKey>& rows)
{
    constexpr std::size_t rowsPerStatement = 20000;
    const auto form = [](const FormKey& row) { return std::pair<long long, const std::string&>(row.sortKey, row.key); };
    for (std::size_t begin = 0; begin < rows.size(); begin += rowsPerStatement) {
        const std::size_t end = std::min(rows.size(), begin + rowsPerStatement);
        db.Execute(statements.formInsert,
                   {kind, TextOfJson(JsonRows(rows.begin() + static_cast<std::ptrdiff_t>(begin),
                                              rows.begin() + static_cast<std::ptrdiff_t>(end), form))});
    }
}

void WriteFormKeys(WordDatabase& db, const BuildStatements& statements, const StepKeys& keys)
{
    WriteFormRun(db, statements, 0, keys.forms);
    WriteFormRun(db, statements, 1, keys.looseForms);
}

void WriteGlossKeys(WordDatabase& db, const BuildStatements& statements, const StepKeys& keys,
                    const GlossRuns& glossRuns)
{
    if (keys.glosses.empty())
        return;
    std::string rows = JsonRows(keys.glosses.begin(), keys.glosses.end(), [](const GlossKey& row) {
        return std::pair<long long, const std::string&>(row.rowId, row.text);
    });
    if (glossRuns)
        glossRuns(std::move(rows));
    else
        db.Execute(statements.glossInsert, {TextOfJson(rows)});
}

// Sorted runs of keys put together in order.
void MergeInto(std::vector<FormKey>& held, std::vector<FormKey>&& run)
{
    const auto middle = static_cast<std::ptrdiff_t>(held.size());
    held.insert(held.end(), std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
    std::inplace_merge(held.begin(), held.begin() + middle, held.end());
}

// The index's tables are there in the shape the searches read, and hold
// keys when the word tables have readings: a state row alone may lie (a
// table dropped or emptied by another program, an interrupted copy).
bool IndexTablesFit(WordDatabase& db)
{
    try {
        db.ForEachRow("SELECT kind, key, sortkey FROM search_form LIMIT 0", {}, [](const SqlRow&) {});
        db.ForEachRow("SELECT rowid FROM search_gloss WHERE search_gloss MATCH 'x' LIMIT 0", {}, [](const SqlRow&) {});
    } catch (const StoreError&) {
        return false;
    }
    bool fits = false;
    db.ForEachRow("SELECT EXISTS (SELECT 1 FROM search_form) OR NOT EXISTS (SELECT 1 FROM main.hirakata)", {},
                  [&fits](const SqlRow& row) { fits = row.Int(0) == 1; });
    return fits;
}

} // namespace

bool SearchIndexIsReady(WordDatabase& db)
{
    if (!HasIndexTable(db, "sqlite_temp_schema") && !HasIndexTable(db, "main.sqlite_schema"))
        return false;
    bool ready = false;
    db.ForEachRow("SELECT search_state.version = ?1 AND (SELECT max(id) FROM main.main) <= "
                  "coalesce(search_state.max_word_id, (SELECT max(id) FROM main.main)) FROM search_state",
                  {static_cast<long long>(indexVersion)},
                  [&ready](const SqlRow& row) { ready = row.Int(0) == 1; });
    return ready && IndexTablesFit(db);
}

KeyThreads KeyThreads::OfMachine()
{
    constexpr unsigned most = 4;
    return {static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, most))};
}

SearchIndexBuild::SearchIndexBuild(WordDatabase& database, int words, KeyThreads keyThreads, FormsWritten forms,
                                   GlossRuns runs)
    : db(database), wordsPerStep(std::max(1, words)), threads({std::max(1, keyThreads.count)}), formsWritten(forms),
      glossRuns(std::move(runs)), intoFile(!database.IsReadOnly()),
      nextWordId(std::numeric_limits<long long>::min())
{
    rankSource = RankSourceOf(db);
    long long wordCount = 0;
    db.ForEachRow("SELECT count(*) FROM main.main", {},
                  [&wordCount](const SqlRow& row) { wordCount = row.Int64(0); });
    // The tables, then the words' steps: one at least, which writes the state.
    stepCount = 1 + static_cast<int>(std::max<long long>(1, (wordCount + wordsPerStep - 1) / wordsPerStep));
}

double SearchIndexBuild::Progress() const
{
    return done ? 1.0 : std::min(1.0, static_cast<double>(stepsTaken) / stepCount);
}

bool SearchIndexBuild::Step()
{
    if (done)
        return false;
    if (stepsTaken == 0) {
        for (const wxString& statement : BuildStatements(intoFile ? "main" : "temp", rankSource).tables)
            db.Execute(statement, {});
    }
    else
        AddKeysOfNextWords();
    ++stepsTaken;
    return !done;
}

// A step's range of words and its keys, ready or being computed.
struct SearchIndexBuild::PendingStep {
    long long upTo = 0;
    bool last = false;
    // The highest word id before the words were read (none in an empty
    // file): a word added since then is not in the index, which says so.
    SqlValue highestWordId;
    std::future<StepKeys> keys;
};

// The keys of search_form of the steps so far, in key order.
struct SearchIndexBuild::HeldForms {
    StepKeys keys;
};

SearchIndexBuild::~SearchIndexBuild() = default;

std::unique_ptr<SearchIndexBuild::PendingStep> SearchIndexBuild::StartStep(long long from)
{
    // A step ends at the id of its last word; the last step takes every id
    // above, so that a word added during the build is in it too.
    auto step = std::make_unique<PendingStep>();
    db.ForEachRow("SELECT max(id) FROM main.main", {}, [&step](const SqlRow& row) {
        if (!row.IsNull(0))
            step->highestWordId = row.Int64(0);
    });
    std::optional<long long> lastWordId;
    db.ForEachRow("SELECT id FROM main.main WHERE id >= ?1 ORDER BY id LIMIT 1 OFFSET ?2",
                  {from, static_cast<long long>(wordsPerStep - 1)},
                  [&lastWordId](const SqlRow& row) { lastWordId = row.Int64(0); });
    step->last = !lastWordId || *lastWordId == std::numeric_limits<long long>::max();
    step->upTo = step->last ? std::numeric_limits<long long>::max() : *lastWordId;
    StepTexts texts = ReadStep(db, BuildStatements(intoFile ? "main" : "temp", rankSource), {from, step->upTo});
    // On one thread the keys are computed when the step is written.
    step->keys = std::async(threads.count > 1 ? std::launch::async : std::launch::deferred, &KeysOfStep,
                            std::move(texts), threads);
    return step;
}

void SearchIndexBuild::ReadAhead()
{
    if (done || stepsTaken == 0 || next)
        return;
    next = StartStep(nextWordId);
    // On one thread the keys are computed here, not in the step.
    next->keys.wait();
}

void SearchIndexBuild::AddKeysOfNextWords()
{
    const std::unique_ptr<PendingStep> step = next ? std::move(next) : StartStep(nextWordId);
    // With threads to spare the next step's keys are computed while this
    // step's are written: the writer is the one part that cannot be shared.
    if (!step->last && threads.count > 1)
        next = StartStep(step->upTo + 1);
    const BuildStatements statements(intoFile ? "main" : "temp", rankSource);
    StepKeys keys = step->keys.get();
    WriteGlossKeys(db, statements, keys, glossRuns);
    if (formsWritten == FormsWritten::eachStep)
        WriteFormKeys(db, statements, keys);
    else {
        if (!held)
            held = std::make_unique<HeldForms>();
        MergeInto(held->keys.forms, std::move(keys.forms));
        MergeInto(held->keys.looseForms, std::move(keys.looseForms));
        if (step->last)
            WriteFormKeys(db, statements, held->keys);
    }
    if (step->last) {
        db.Execute(statements.state, {step->highestWordId});
        done = true;
        return;
    }
    nextWordId = step->upTo + 1;
}

void BuildSearchIndex(WordDatabase& db, const std::function<void(double)>& progress, KeyThreads threads,
                      const GlossRuns& glossRuns)
{
    // In one transaction nothing waits between the steps: long steps cost
    // less (each statement prepared, sorted and inserted fewer times), and
    // a dozen or so still tell the progress.
    constexpr int wordsPerStepInOneGo = 20000;
    SearchIndexBuild build(db, wordsPerStepInOneGo, threads, FormsWritten::atTheEnd, glossRuns);
    // Temporary tables need no writable file, nor a transaction of it.
    std::optional<WordDatabase::Transaction> inOneGo;
    if (build.IntoFile())
        inOneGo.emplace(db);
    while (build.Step()) {
        if (progress)
            progress(build.Progress());
    }
    if (inOneGo)
        inOneGo->Commit();
    if (progress)
        progress(1.0);
}

} // namespace search
