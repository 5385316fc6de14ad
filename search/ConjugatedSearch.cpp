// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/ConjugatedSearch.h"

#include "morphology/Deinflection.h"
#include "search/SearchKeys.h"
#include "store/WordId.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace search {

namespace {

// One kana is enough. The range spans the hiragana and katakana blocks, so a text of kanji alone
// gives false and QueryForms passes no typed form on.
bool HasKana(const wxString& text)
{
    for (wxUniChar ch : text) {
        const wxUniChar::value_type c = ch.GetValue();
        if (c >= 0x3040 && c <= 0x30FF)
            return true;
    }
    return false;
}

// The kana or kanji the query stands for: as typed (folded), or the kana
// of complete romaji. A conjugation always ends in kana.
std::vector<wxString> QueryForms(const wxString& typed)
{
    const wxString query = CleanQuery(typed);
    std::vector<wxString> forms;
    const wxString folded = FoldKana(query);
    if (HasKana(folded))
        forms.push_back(folded);
    // Romaji kana equal to the folded text is not added again, so the same form is not deinflected
    // twice. Unfinished romaji adds nothing, and the list may stay empty.
    const RomajiQuery romaji = ParseRomaji(query);
    if (romaji.isRomaji && romaji.complete && !romaji.kana.empty() && romaji.kana != folded)
        forms.push_back(romaji.kana);
    return forms;
}

// Asks for one code at a time and stops at the first the word has. With no codes the answer is
// false, which drops the candidate.
bool HasCode(WordDatabase& db, std::uint32_t id, const std::vector<wxString>& codes)
{
    bool found = false;
    for (const wxString& code : codes) {
        db.ForEachRow("SELECT 1 FROM category WHERE main_id = ?1 AND category = ?2 LIMIT 1",
                      {static_cast<long long>(SignedWordId(id)), code}, [&found](const SqlRow&) { found = true; });
        if (found)
            return true;
    }
    return false;
}

// The texts come from subqueries, so a word without a kanji row still gives a hit. Only an id
// missing from main gives none.
std::optional<SearchHit> ReadHit(WordDatabase& db, std::uint32_t id)
{
    std::optional<SearchHit> hit;
    db.ForEachRow("SELECT main.frequency_id, (SELECT kanji FROM kanji WHERE main_id = main.id LIMIT 1), "
                  "(SELECT hirakata FROM hirakata WHERE main_id = main.id LIMIT 1), "
                  "(SELECT english FROM english WHERE main_id = main.id LIMIT 1) FROM main WHERE main.id = ?1",
                  {static_cast<long long>(SignedWordId(id))}, [&hit, id](const SqlRow& row) {
                      hit.emplace();
                      hit->wordId = id;
                      const int rating = row.Int(0);
                      // A frequency_id outside 1 to 4 becomes 0: 3 stays 3, 7 turns into 0.
                      hit->rating = rating >= 1 && rating <= 4 ? rating : 0;
                      hit->writtenForm = row.Text(1);
                      hit->reading = row.Text(2);
                      hit->firstGloss = row.Text(3);
                  });
    return hit;
}

// Whether a hit is the query itself, written or read as typed.
bool IsTypedForm(const SearchHit& hit, const std::vector<wxString>& forms)
{
    // The typed form was folded in QueryForms, so the stored spellings must be folded too before
    // they can be equal.
    const wxString written = FoldKana(hit.writtenForm);
    const wxString reading = FoldKana(hit.reading);
    return std::any_of(forms.begin(), forms.end(),
                       [&](const wxString& form) { return form == written || form == reading; });
}

} // namespace

std::vector<DictionaryForm> FindDictionaryForms(WordDatabase& db, const wxString& query, std::size_t limit)
{
    // Each word once, by its fewest steps; then the index's order.
    struct Found {
        size_t steps;
        long long sortKey;
        DictionaryForm form;
    };
    std::vector<Found> found;
    std::unordered_set<std::uint32_t> seen;
    for (const wxString& form : QueryForms(query)) {
        for (const morphology::Deinflected& candidate : morphology::Deinflect(form)) {
            const std::vector<wxString> codes = morphology::DictionaryCodes(candidate.kind, candidate.dictionaryForm);
            std::vector<long long> sortKeys;
            // The keys are collected first, so HasCode runs its own queries after this one has
            // ended, not inside its callback.
            db.ForEachRow("SELECT sortkey FROM search_form WHERE kind = 0 AND key = ?1 ORDER BY sortkey",
                          {candidate.dictionaryForm},
                          [&sortKeys](const SqlRow& row) { sortKeys.push_back(row.Int64(0)); });
            for (const long long sortKey : sortKeys) {
                // The low 32 bits of a sort key are the word id, the bits above them the rank:
                // rank 5 and id 7 make 21474836487, and the mask gives back 7.
                const auto id = static_cast<std::uint32_t>(static_cast<unsigned long long>(sortKey) & 0xFFFFFFFFull);
                if (!seen.count(id) && HasCode(db, id, codes)) {
                    // Marked as seen only after its code matched, so a candidate with the wrong
                    // codes does not bar the word from a later one.
                    seen.insert(id);
                    found.push_back({candidate.steps.size(), sortKey, {id, candidate.dictionaryForm}});
                }
            }
        }
    }
    // Steps outweigh rank: a rare word one step away comes before a common one two steps away. The
    // limit is applied only after this sort, since candidates are not gathered in this order.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.steps != b.steps ? a.steps < b.steps : a.sortKey < b.sortKey;
    });
    std::vector<DictionaryForm> forms;
    for (size_t i = 0; i < found.size() && i < limit; ++i)
        forms.push_back(found[i].form);
    return forms;
}

// Without a dictionary form the hits stay untouched, even when there are more than limit.
void AddDictionaryForms(WordDatabase& db, const wxString& query, std::vector<SearchHit>& hits, std::size_t limit)
{
    const std::vector<DictionaryForm> forms = FindDictionaryForms(db, query, limit);
    if (forms.empty())
        return;
    const std::vector<wxString> typedForms = QueryForms(query);
    std::vector<SearchHit> marked;
    for (const DictionaryForm& form : forms) {
        const auto already = std::find_if(hits.begin(), hits.end(),
                                          [&form](const SearchHit& hit) { return hit.wordId == form.wordId; });
        std::optional<SearchHit> hit;
        if (already != hits.end()) {
            // Copied before the erase, which invalidates the iterator. Taking the hit out here
            // keeps the word from appearing twice once the marked hits go in.
            hit = *already;
            hits.erase(already);
        } else {
            hit = ReadHit(db, form.wordId); // none for a word deleted since the index was built
        }
        if (hit) {
            hit->conjugatedFrom = CleanQuery(query);
            marked.push_back(*hit);
        }
    }
    // Searched only now, because the erasures above move the hits. Only the unbroken run of typed
    // forms at the front stays ahead: typed, typed, other with one marked hit becomes typed,
    // typed, marked, other.
    const auto typedEnd = std::find_if_not(hits.begin(), hits.end(),
                                           [&typedForms](const SearchHit& hit) { return IsTypedForm(hit, typedForms); });
    hits.insert(typedEnd, marked.begin(), marked.end());
    // The cut falls on the end: with limit 3, two typed and two marked hits lose the second marked
    // one.
    if (hits.size() > limit)
        hits.resize(limit);
}

} // namespace search
