// SPDX-License-Identifier: GPL-3.0-or-later
// What a search that found nothing offers instead: the nearest spelling of
// each English word typed that the gloss index knows ("watr": "water"),
// read from the index's own list of words (SQLite's fts5vocab), so that
// the suggestion finds something whenever the words are found together.
#pragma once

#include "store/WordDatabase.h"

#include <cstddef>
#include <string>

namespace search {

// The typed query with each word the index does not know replaced by the
// known word nearest to it (fewest edits, then the one in most glosses);
// empty when the query is no English, every word is known, or a word has
// none near enough. Needs the search index; writes nothing to the file.
// Throws StoreError.
wxString SuggestSpelling(WordDatabase& db, const wxString& query);

// The edits between a and b: letters inserted, deleted, replaced, or two
// neighbours swapped ("teh", "the"); bound + 1 for anything past bound.
std::size_t EditDistance(const std::wstring& a, const std::wstring& b, std::size_t bound);

// How many edits a word of that length may be away from its suggestion:
// one for a short word, two for a longer one; none for one or two letters.
std::size_t EditsAllowed(std::size_t length);

} // namespace search
