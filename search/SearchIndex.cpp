#include "search/SearchIndex.h"

#include "search/SearchKeys.h"

namespace search {

namespace {

// Raise whenever the keys or the layout of the index change: an index of
// another version is built anew.
constexpr int indexVersion = 2;

// A word without a priority mark sorts after every mark.
constexpr int unmarkedRank = 51;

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

// The statements of a build into schema ("main" or "temp"). The ranks of a
// file without the priority table are all unmarked.
std::vector<wxString> BuildStatements(const wxString& schema, bool hasPriority)
{
    const wxString rank = hasPriority
        ? wxString::Format("min(max(coalesce(priority.rank, %d), 0), 63)", unmarkedRank)
        : wxString::Format("%d", unmarkedRank);
    const auto joinPriority = [hasPriority](const char* table) {
        return hasPriority ? wxString::Format(" LEFT JOIN priority ON priority.main_id = %s.main_id", table)
                           : wxString();
    };
    // Sort keys put the marked words first, by rank, then in word order;
    // the low 32 bits are the word id.
    const wxString sortKey = "((" + rank + ") << 32) | (%s.main_id & 4294967295)";
    const wxString s = schema + ".";
    return {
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
        // Written forms and readings in one go, in key order.
        "INSERT OR IGNORE INTO " + s + "search_form (kind, key, sortkey) SELECT 0, key, sortkey FROM ("
            "SELECT vokabo_search_fold(kanji) AS key, " + wxString::Format(sortKey, "kanji") + " AS sortkey FROM "
            "main.kanji" + joinPriority("kanji") + " WHERE kanji <> '' UNION ALL "
            "SELECT vokabo_search_fold(hirakata), " + wxString::Format(sortKey, "hirakata") + " FROM main.hirakata"
            + joinPriority("hirakata") + " WHERE hirakata <> '') ORDER BY 2, 3",
        "INSERT OR IGNORE INTO " + s + "search_form (kind, key, sortkey) SELECT 1, key, sortkey FROM (SELECT "
            "vokabo_search_loose(hirakata) AS key, " + wxString::Format(sortKey, "hirakata")
            + " AS sortkey FROM main.hirakata" + joinPriority("hirakata") + ") WHERE key <> '' ORDER BY 1, 2, 3",
        "INSERT INTO " + s + "search_gloss (rowid, gloss) SELECT (sortkey << 12) | place, "
            "vokabo_search_gloss(english) FROM (SELECT " + wxString::Format(sortKey, "english")
            + " AS sortkey, row_number() OVER (PARTITION BY english.main_id ORDER BY english.rowid) - 1 AS place, "
            "english.english FROM main.english" + joinPriority("english") + ") WHERE place < 4096 ORDER BY 1",
        wxString::Format("INSERT INTO %ssearch_state (version, max_word_id) SELECT %d, max(id) FROM main.main", s,
                         indexVersion),
    };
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

void BuildSearchIndex(WordDatabase& db)
{
    RegisterKeyFunctions(db.Connection());
    const bool intoFile = !db.IsReadOnly();
    bool hasPriority = false;
    db.ForEachRow("SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = 'priority'", {},
                  [&hasPriority](const SqlRow&) { hasPriority = true; });
    const std::vector<wxString> statements = BuildStatements(intoFile ? "main" : "temp", hasPriority);
    if (intoFile) {
        WordDatabase::Transaction build(db);
        for (const wxString& statement : statements)
            db.Execute(statement, {});
        build.Commit();
        return;
    }
    // Temporary tables need no writable file, nor a transaction of it.
    for (const wxString& statement : statements)
        db.Execute(statement, {});
}

} // namespace search
