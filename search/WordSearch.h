// SPDX-License-Identifier: GPL-3.0-or-later
// Finding words as the learner types: by written form, kana reading,
// romaji or English, the widths folded first. The best matches come first:
// a whole written form or reading; the readings the romaji spells, exactly,
// loosely or with a particle typed as it sounds; a whole gloss, its notes
// set aside; glosses holding every typed word, then readings, written
// forms and glosses that begin with what was typed. Within each kind the
// most everyday words first (word_rank, or the priority marks of a file
// without it), then in word order. Only bound parameters carry the typed
// text; nothing is written.
#pragma once

#include "store/WordDatabase.h"

#include <cstdint>
#include <vector>

namespace search {

struct SearchHit {
    std::uint32_t wordId = 0; // as Deck::WordId
    wxString writtenForm;     // the first of each, empty when there is none
    wxString reading;
    wxString firstGloss;
    int rating = 0;           // main.frequency_id; 0 for none
    // The conjugated form typed that this dictionary form was found from
    // (食べた for 食べる, search/ConjugatedSearch.h); empty for a direct match.
    wxString conjugatedFrom;
};

constexpr std::size_t defaultHitLimit = 100;

// Needs the search index (SearchIndexIsReady). Words deleted since the
// index was built are left out. Throws StoreError.
std::vector<SearchHit> FindWords(WordDatabase& db, const wxString& query, std::size_t limit = defaultHitLimit);

} // namespace search
