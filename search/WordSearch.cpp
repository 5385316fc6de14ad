// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/WordSearch.h"

#include "search/ConjugatedSearch.h"
#include "search/SearchKeys.h"
#include "store/WordId.h"

#include <unordered_set>

namespace search {

namespace {

using WordId = std::uint32_t;

// The highest code point: every key that begins with a prefix sorts
// before the prefix followed by it.
const wxUniChar lastCodePoint(0x10FFFF);

constexpr size_t minGlossPrefixLength = 3;

WordId WordOfSortKey(long long sortKey)
{
    return static_cast<WordId>(static_cast<unsigned long long>(sortKey) & 0xFFFFFFFFull);
}

class Collector {
public:
    Collector(WordDatabase& db, std::size_t limit) : db(db), limit(limit) {}

    bool Full() const { return ids.size() >= limit; }
    const std::vector<WordId>& Ids() const { return ids; }

    void ExactKey(int kind, const wxString& key)
    {
        if (key.empty() || Full())
            return;
        Add("SELECT sortkey FROM search_form WHERE kind = ?1 AND key = ?2 ORDER BY sortkey LIMIT ?3",
            {static_cast<long long>(kind), key, Wanted()}, 0);
    }

    // Written forms or readings of any of the keys of each kind, as one
    // kind of match: the everyday words first, whichever key found them;
    // of words ranked alike (the priority marks of a file without ranks),
    // those the form keys found before the loose ones.
    void AnyKey(const std::vector<wxString>& formKeys, const std::vector<wxString>& looseKeys)
    {
        if (Full())
            return;
        wxString sql;
        SqlParams params;
        const auto select = [&sql, &params](int kind, const std::vector<wxString>& keys) {
            for (const wxString& key : keys) {
                if (key.empty())
                    continue;
                if (!sql.empty())
                    sql += " UNION ALL ";
                params.push_back(static_cast<long long>(kind));
                params.push_back(key);
                sql += wxString::Format("SELECT sortkey, kind FROM search_form WHERE kind = ?%zu AND key = ?%zu",
                                        params.size() - 1, params.size());
            }
        };
        select(0, formKeys);
        select(1, looseKeys);
        if (sql.empty())
            return;
        params.push_back(Wanted());
        Add("SELECT sortkey FROM (" + sql
                + wxString::Format(") ORDER BY sortkey >> 32, kind, sortkey LIMIT ?%zu", params.size()),
            params, 0);
    }

    void KeyPrefix(int kind, const wxString& prefix)
    {
        if (prefix.empty() || Full())
            return;
        Add("SELECT sortkey FROM search_form WHERE kind = ?1 AND key > ?2 AND key < ?3 ORDER BY sortkey LIMIT ?4",
            {static_cast<long long>(kind), prefix, prefix + lastCodePoint, Wanted()}, 0);
    }

    // A full-text expression made of quoted words only, so that nothing
    // the learner typed is read as full-text syntax.
    void Glosses(const wxString& expression)
    {
        if (expression.empty() || Full())
            return;
        Add("SELECT rowid FROM search_gloss WHERE search_gloss MATCH ?1 LIMIT ?2", {expression, Wanted()}, 12);
    }

    // Only the glosses that come first in their word (the low bits of the
    // rowid are the gloss's place): for the few rows of a whole-gloss word.
    void FirstGlosses(const wxString& expression)
    {
        if (expression.empty() || Full())
            return;
        Add("SELECT rowid FROM search_gloss WHERE search_gloss MATCH ?1 AND (rowid & 4095) = 0 LIMIT ?2",
            {expression, Wanted()}, 12);
    }

private:
    // Enough rows to fill the list even when all that were found already
    // come again.
    long long Wanted() const { return static_cast<long long>(limit + ids.size()); }

    void Add(const wxString& sql, const SqlParams& params, int idShift)
    {
        db.ForEachRow(sql, params, [this, idShift](const SqlRow& row) {
            if (Full())
                return;
            const WordId id = WordOfSortKey(row.Int64(0) >> idShift);
            if (seen.insert(id).second)
                ids.push_back(id);
        });
    }

    WordDatabase& db;
    std::size_t limit;
    std::vector<WordId> ids;
    std::unordered_set<WordId> seen;
};

// An FTS5 string inside a MATCH expression, which is bound as a value: so
// that a typed word is searched as it is, not read as FTS5 syntax (AND, *,
// column filters). Not SQL name quoting, though the rule is alike.
wxString Quoted(const wxString& word)
{
    wxString quoted = word;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

wxString WholeGlossExpression(const std::vector<wxString>& words)
{
    const wxString token = WholeGlossToken(words);
    return token.empty() ? wxString() : Quoted(token);
}

wxString AllWordsExpression(const std::vector<wxString>& words, bool lastAsPrefix)
{
    wxString expression;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!expression.empty())
            expression += " ";
        expression += Quoted(words[i]);
        if (lastAsPrefix && i + 1 == words.size())
            expression += "*";
    }
    return expression;
}

// The ids the index gives, best first, deleted words still among them.
std::vector<WordId> CandidateIds(WordDatabase& db, const wxString& typed, std::size_t limit)
{
    const wxString query = CleanQuery(typed);
    Collector found(db, limit);
    if (query.empty() || limit == 0)
        return {};

    const wxString folded = FoldKana(query);
    const RomajiQuery romaji = ParseRomaji(query);
    const std::vector<wxString> words = HasJapanese(query) ? std::vector<wxString>() : EnglishWords(query);
    const std::vector<wxString> wholeGloss = HasJapanese(query) ? std::vector<wxString>() : WholeGlossWords(query);

    // Whole matches first: the written form or reading as typed; the
    // readings the romaji spells, as typed, with a particle typed as it
    // sounds (konnichiwa), or loosely (long vowels and doubled consonants
    // aside: kohi), all of equal standing; a whole gloss.
    found.ExactKey(0, folded);
    const bool strictRomaji = romaji.isRomaji && romaji.complete;
    std::vector<wxString> spelt;
    std::vector<wxString> loose;
    if (romaji.isRomaji)
        loose.push_back(romaji.looseKey);
    if (strictRomaji) {
        spelt.push_back(romaji.kana);
        for (const wxString& spelling : ParticleSpellings(romaji.kana)) {
            spelt.push_back(spelling);
            loose.push_back(LooseReadingKey(spelling));
        }
    }
    found.AnyKey(spelt, loose);
    // A word and its particle typed together ("watashi wa"), when the whole
    // is no reading.
    if (strictRomaji && found.Ids().empty())
        found.ExactKey(0, WordBeforeParticle(romaji.kana));
    // Romaji that spelt a reading was meant as romaji: the readings that
    // begin with it come before the glosses that merely hold the word.
    const bool spelledExactly = strictRomaji && !found.Ids().empty();
    // A word whose first meaning is the whole gloss before one that has it
    // further down.
    found.FirstGlosses(WholeGlossExpression(wholeGloss));
    found.Glosses(WholeGlossExpression(wholeGloss));
    if (spelledExactly)
        found.KeyPrefix(0, romaji.kana);
    // Then glosses with every word typed, then beginnings.
    found.Glosses(AllWordsExpression(words, false));
    found.KeyPrefix(0, folded);
    if (romaji.isRomaji) {
        if (strictRomaji && !spelledExactly)
            found.KeyPrefix(0, romaji.kana);
        found.KeyPrefix(1, romaji.looseKey);
    }
    // A beginning of one or two letters would gather the glosses of
    // thousands of words; the readings above answer those.
    if (!words.empty() && words.back().length() >= minGlossPrefixLength)
        found.Glosses(AllWordsExpression(words, true));
    return found.Ids();
}

} // namespace

std::vector<SearchHit> FindWords(WordDatabase& db, const wxString& query, std::size_t limit)
{
    std::vector<SearchHit> hits;
    for (const WordId id : CandidateIds(db, query, limit)) {
        // The join with main leaves out a word deleted since the index was
        // built, by this program or another.
        db.ForEachRow("SELECT main.frequency_id, (SELECT kanji FROM kanji WHERE main_id = main.id LIMIT 1), "
                      "(SELECT hirakata FROM hirakata WHERE main_id = main.id LIMIT 1), "
                      "(SELECT english FROM english WHERE main_id = main.id LIMIT 1) FROM main WHERE main.id = ?1",
                      {static_cast<long long>(SignedWordId(id))}, [&hits, id](const SqlRow& row) {
                          SearchHit hit;
                          hit.wordId = id;
                          const int rating = row.Int(0);
                          hit.rating = rating >= 1 && rating <= 4 ? rating : 0;
                          hit.writtenForm = row.Text(1);
                          hit.reading = row.Text(2);
                          hit.firstGloss = row.Text(3);
                          hits.push_back(hit);
                      });
    }
    AddDictionaryForms(db, query, hits, limit);
    return hits;
}

} // namespace search
