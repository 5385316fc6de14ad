// SPDX-License-Identifier: GPL-3.0-or-later
// A query in a conjugated form (食べた, たべました, tabemashita,
// takakatta) also finds the dictionary form it comes from, by the table of
// endings (morphology/Deinflection.h) checked against the dictionary's
// part-of-speech codes: a candidate is a word only when a word of that
// form has the code the rules lead to (食べる, v1).
#pragma once

#include "search/WordSearch.h"

namespace search {

struct DictionaryForm {
    std::uint32_t wordId = 0;
    wxString dictionaryForm; // as the rules made it (たべる for tabeta)
};

// The words query may be a conjugated form of, fewest steps first, then as
// the index orders them (the common words first). Needs the search index.
// Throws StoreError.
std::vector<DictionaryForm> FindDictionaryForms(WordDatabase& db, const wxString& query, std::size_t limit);

// The dictionary forms of query put into hits, each marked with the query
// (conjugatedFrom): after the hits that are the query as typed, before
// the rest; a word found both ways comes once, marked. At most limit hits.
void AddDictionaryForms(WordDatabase& db, const wxString& query, std::vector<SearchHit>& hits, std::size_t limit);

} // namespace search
