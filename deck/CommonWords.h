// SPDX-License-Identifier: GPL-3.0-or-later
// Common words: a deck narrowed to the words the dictionary marks as common
// (a row in priority), and the order "by frequency": the importer's rank
// (word_rank) ascending; words without one after those with one, by the
// priority rank ascending, unmarked words last, ties in word order. Both apply to every
// deck built from a category or a rating filter; with both off a deck is
// left exactly as it is.
#pragma once

#include "deck/Deck.h"
#include "deck/DeckLoad.h"
#include "store/WordDatabase.h"

#include <vector>

struct CommonWordChoice {
    bool commonOnly = false;
    // Ignored for a deck in random order, which draws every card anew.
    bool frequencyOrder = false;

    bool ChangesDeck(bool randomOrder) const { return commonOnly || (frequencyOrder && !randomOrder); }
};

// The setting names the choices are kept under across starts.
extern const char* const commonOnlySetting;
extern const char* const frequencyOrderSetting;

// The deck with its query text narrowed and ordered by the choice: the
// query selects exactly the ids LoadCommonDeckIds reads. Unchanged when the
// choice changes nothing.
DeckDefinition WithCommonWords(const DeckDefinition& deck, const CommonWordChoice& choice);

// The ids of a deck (word order, as LoadDeckIds reads them) narrowed and
// ordered by the choice. A file without the priority table has no common
// words. Throws StoreError.
std::vector<Deck::WordId> ApplyCommonWords(WordDatabase& db, std::vector<Deck::WordId> ids,
                                           const CommonWordChoice& choice);

// The ids in the order "by frequency", as ApplyCommonWords orders them: for
// the new words of "Due for review". Throws StoreError.
std::vector<Deck::WordId> InFrequencyOrder(WordDatabase& db, std::vector<Deck::WordId> ids);

// LoadDeckIds and ApplyCommonWords in one. Throws StoreError.
std::vector<Deck::WordId> LoadCommonDeckIds(WordDatabase& db, const DeckDefinition& deck,
                                            const CommonWordChoice& choice);
