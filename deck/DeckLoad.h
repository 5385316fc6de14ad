// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a deck's word ids once, when it is built. The ids are the rows
// the deck query returns, but they are read the fast way: in word order
// (a random-order deck draws anew at every step, so the order it was read
// in does not matter), and for the noun-only deck without the NOT IN list,
// which SQLite rebuilds by scanning the whole category table.
#pragma once

#include "deck/Deck.h"
#include "store/WordDatabase.h"

#include <vector>

struct DeckDefinition {
    wxString query;          // the deck query, ending in its order term
    bool randomOrder = false;
    int ratingFilter = 0;    // the rating a rated deck selects, else 0
    bool byRatingFilter = false; // built by picking a rating filter ("ALL" included)
    bool nounOnly = false;
    wxString wordOrderQuery; // the same rows in word order
    wxString code;           // the part-of-speech code the deck selects
};

// A deck picked by category: the noun-only form for the common-noun code.
DeckDefinition CategoryDeck(const wxString& code, bool randomOrder);
// A deck picked by rating filter: every word with the code, or those of
// one rating.
DeckDefinition RatingFilterDeck(int rating, const wxString& code, bool randomOrder);

// The rows of the deck query in word order: the kept ids (deck/KeptDecks.h)
// when the file has them current, else read by the query. Throws StoreError.
std::vector<Deck::WordId> LoadDeckIds(WordDatabase& db, const DeckDefinition& deck);
