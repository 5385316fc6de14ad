// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchIndex.h"

#include "search/SearchKeys.h"

#include <algorithm>
#include <limits>
#include <optional>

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

// The SQL functions the build computes its keys with.
class KeyFunction : public wxSQLite3ScalarFunction {
public:
    using Key = wxString (*)(const wxString&);
    explicit KeyFunction(Key key) : key(key) {}
    void Execute(wxSQLite3FunctionContext& context) override
    {
        if (context.IsNull(0)) {
            context.SetResultNull();
            return;
        }
        context.SetResult(key(context.GetString(0)));
    }

private:
    Key key;
};

wxString FoldKey(const wxString& text)
{
    return FoldKana(text);
}

KeyFunction foldFunction(&FoldKey);
KeyFunction looseFunction(&LooseReadingKey);
KeyFunction glossFunction(&GlossIndexText);

void RegisterKeyFunctions(wxSQLite3Database& connection)
{
    connection.CreateFunction("vokabo_search_fold", 1, foldFunction, true);
    connection.CreateFunction("vokabo_search_loose", 1, looseFunction, true);
    connection.CreateFunction("vokabo_search_gloss", 1, glossFunction, true);
}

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

// The statements of a build into schema ("main" or "temp"), in the three
// parts the steps run: the tables made afresh; the keys of the words with
// ids from ?1 to ?2; the state row. The ranks of a file with neither
// ranks nor the priority table are all unmarked.
struct BuildStatements {
    BuildStatements(const wxString& schema, RankSource rankSource);
    std::vector<wxString> tables;
    std::vector<wxString> keys;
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
        // Contentless: the rowid says everything a result needs, the
        // gloss's rank, word and place among the word's glosses.
        "CREATE VIRTUAL TABLE " + s + "search_gloss USING fts5(gloss, content='', columnsize=0, "
            "tokenize='unicode61 remove_diacritics 2 tokenchars ''_''')",
        "CREATE TABLE " + s + "search_state (version INTEGER NOT NULL, max_word_id INTEGER)",
    };
    keys = {
        // Written forms and readings in one go, in key order.
        "INSERT OR IGNORE INTO " + s + "search_form (kind, key, sortkey) SELECT 0, key, sortkey FROM ("
            "SELECT vokabo_search_fold(kanji) AS key, " + wxString::Format(sortKey, "kanji") + " AS sortkey FROM "
            "main.kanji" + joinRank("kanji") + " WHERE kanji <> '' AND " + ofTheStep("kanji") + " UNION ALL "
            "SELECT vokabo_search_fold(hirakata), " + wxString::Format(sortKey, "hirakata") + " FROM main.hirakata"
            + joinRank("hirakata") + " WHERE hirakata <> '' AND " + ofTheStep("hirakata") + ") ORDER BY 2, 3",
        "INSERT OR IGNORE INTO " + s + "search_form (kind, key, sortkey) SELECT 1, key, sortkey FROM (SELECT "
            "vokabo_search_loose(hirakata) AS key, " + wxString::Format(sortKey, "hirakata")
            + " AS sortkey FROM main.hirakata" + joinRank("hirakata") + " WHERE " + ofTheStep("hirakata")
            + ") WHERE key <> '' ORDER BY 1, 2, 3",
        "INSERT INTO " + s + "search_gloss (rowid, gloss) SELECT (sortkey << 12) | place, "
            "vokabo_search_gloss(english) FROM (SELECT " + wxString::Format(sortKey, "english")
            + " AS sortkey, row_number() OVER (PARTITION BY english.main_id ORDER BY english.rowid) - 1 AS place, "
            "english.english FROM main.english" + joinRank("english") + " WHERE " + ofTheStep("english")
            + ") WHERE place < 4096 ORDER BY 1",
    };
    state = wxString::Format("INSERT INTO %ssearch_state (version, max_word_id) SELECT %d, max(id) FROM main.main",
                             s, indexVersion);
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

SearchIndexBuild::SearchIndexBuild(WordDatabase& database, int words)
    : db(database), wordsPerStep(std::max(1, words)), intoFile(!database.IsReadOnly()),
      nextWordId(std::numeric_limits<long long>::min())
{
    RegisterKeyFunctions(db.Connection());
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

void SearchIndexBuild::AddKeysOfNextWords()
{
    // A step ends at the id of its last word; the last step takes every id
    // above, so that a word added during the build is in it too.
    std::optional<long long> lastWordId;
    db.ForEachRow("SELECT id FROM main.main WHERE id >= ?1 ORDER BY id LIMIT 1 OFFSET ?2",
                  {nextWordId, static_cast<long long>(wordsPerStep - 1)},
                  [&lastWordId](const SqlRow& row) { lastWordId = row.Int64(0); });
    const bool lastStep = !lastWordId || *lastWordId == std::numeric_limits<long long>::max();
    const long long upTo = lastStep ? std::numeric_limits<long long>::max() : *lastWordId;
    const BuildStatements statements(intoFile ? "main" : "temp", rankSource);
    for (const wxString& statement : statements.keys)
        db.Execute(statement, {nextWordId, upTo});
    if (lastStep) {
        db.Execute(statements.state, {});
        done = true;
        return;
    }
    nextWordId = upTo + 1;
}

void BuildSearchIndex(WordDatabase& db, const std::function<void(double)>& progress)
{
    // In one transaction nothing waits between the steps: long steps cost
    // less (each statement prepared, sorted and inserted fewer times), and
    // a dozen or so still tell the progress.
    constexpr int wordsPerStepInOneGo = 20000;
    SearchIndexBuild build(db, wordsPerStepInOneGo);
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
