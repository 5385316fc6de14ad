// The search index: keys of every written form, reading and gloss, in
// tables of its own (search_form, search_gloss, search_state) that are
// built from the word tables and can be dropped and built again at any
// time. Built into the file when it is writable, so that it is built once;
// for a read-only file into the connection's temporary tables.
#pragma once

#include "store/WordDatabase.h"

namespace search {

// Whether the index is there and covers every word of the file. A word
// deleted since it was built is no fault (searches join with main); a word
// added since (a higher id) makes it out of date. Throws StoreError.
bool SearchIndexIsReady(WordDatabase& db);

// Builds the index anew, in one transaction, from the word tables and the
// priority marks. Takes a second or two on the whole dictionary. Throws
// StoreError; a failed build leaves the file as it was.
void BuildSearchIndex(WordDatabase& db);

} // namespace search
