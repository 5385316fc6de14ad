// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SpellingSuggestion.h"

#include "search/SearchKeys.h"

#include <algorithm>
#include <vector>

namespace search {

namespace {

// Where the gloss index is: in the file, or for a read-only file in the
// connection's temporary tables.
wxString GlossIndexSchema(WordDatabase& db)
{
    bool inTemp = false;
    db.ForEachRow("SELECT 1 FROM sqlite_temp_schema WHERE type = 'table' AND name = 'search_gloss'", {},
                  [&inTemp](const SqlRow&) { inTemp = true; });
    return inTemp ? "temp" : "main";
}

// The index's words, one row each with the number of glosses holding it.
// A temporary table, so that a read-only file can have it and the file
// itself never changes; it reads the index as it is at each query, a
// rebuilt one too.
wxString TermTable(WordDatabase& db)
{
    const wxString schema = GlossIndexSchema(db);
    const wxString table = "search_gloss_terms_" + schema;
    db.Execute("CREATE VIRTUAL TABLE IF NOT EXISTS temp." + table + " USING fts5vocab(" + schema
                   + ", search_gloss, row)",
               {});
    return "temp." + table;
}

bool IsKnown(WordDatabase& db, const wxString& terms, const wxString& word)
{
    bool known = false;
    db.ForEachRow("SELECT 1 FROM " + terms + " WHERE term = ?1", {word}, [&known](const SqlRow&) { known = true; });
    return known;
}

bool IsPlainWord(const wxString& word)
{
    return std::all_of(word.begin(), word.end(), [](wxUniChar ch) { return ch >= 'a' && ch <= 'z'; });
}

// The known word nearest to word, empty for none. Only words with the same
// first letter are read: a slip of the first letter is rare, and reading
// one letter's words keeps this within a few milliseconds.
wxString NearestWord(WordDatabase& db, const wxString& terms, const wxString& word)
{
    const std::size_t allowed = EditsAllowed(word.length());
    if (allowed == 0)
        return {};
    const std::wstring typed = word.ToStdWstring();
    const wxString first(word[0]);
    wxString best;
    std::size_t bestEdits = allowed + 1;
    long long bestGlosses = 0;
    db.ForEachRow("SELECT term, doc FROM " + terms
                      + " WHERE term >= ?1 AND term < ?2 AND length(term) BETWEEN ?3 AND ?4",
                  {first, first + wxUniChar(0x10FFFF), static_cast<long long>(word.length() - allowed),
                   static_cast<long long>(word.length() + allowed)},
                  [&](const SqlRow& row) {
                      const wxString term = row.Text(0);
                      if (!IsPlainWord(term))
                          return;
                      const std::size_t edits = EditDistance(typed, term.ToStdWstring(), bestEdits);
                      const long long glosses = row.Int64(1);
                      if (edits < bestEdits || (edits == bestEdits && edits <= allowed && glosses > bestGlosses)) {
                          best = term;
                          bestEdits = edits;
                          bestGlosses = glosses;
                      }
                  });
    return bestEdits <= allowed ? best : wxString();
}

} // namespace

std::size_t EditsAllowed(std::size_t length)
{
    if (length <= 2)
        return 0;
    return length <= 4 ? 1 : 2;
}

std::size_t EditDistance(const std::wstring& a, const std::wstring& b, std::size_t bound)
{
    const std::size_t lengthGap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (lengthGap > bound)
        return bound + 1;
    // Three rows of the table of edits between the beginnings of a and b
    // (the one before the last for the swaps); a row whose every entry is
    // past bound ends the count.
    std::vector<std::size_t> before(b.size() + 1);
    std::vector<std::size_t> last(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        std::size_t rowBest = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replaced = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({last[j] + 1, current[j - 1] + 1, replaced});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
            rowBest = std::min(rowBest, current[j]);
        }
        if (rowBest > bound)
            return bound + 1;
        std::swap(before, last);
        std::swap(last, current);
    }
    return std::min(last[b.size()], bound + 1);
}

wxString SuggestSpelling(WordDatabase& db, const wxString& query)
{
    const wxString cleaned = CleanQuery(query);
    if (cleaned.empty() || HasJapanese(cleaned))
        return {};
    const std::vector<wxString> words = EnglishWords(cleaned);
    if (words.empty() || words.size() > maxWholeGlossWords)
        return {};
    const wxString terms = TermTable(db);
    wxString suggestion;
    bool changed = false;
    for (const wxString& word : words) {
        wxString spelled = word;
        if (!IsKnown(db, terms, word)) {
            spelled = IsPlainWord(word) ? NearestWord(db, terms, word) : wxString();
            if (spelled.empty())
                return {};
            changed = true;
        }
        if (!suggestion.empty())
            suggestion += " ";
        suggestion += spelled;
    }
    return changed ? suggestion : wxString();
}

} // namespace search
