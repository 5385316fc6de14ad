// SPDX-License-Identifier: GPL-3.0-or-later
// The place where the learner quit, kept in quitstate: row 1 the category
// choice's index, row 2 the position in the deck (both as they always were,
// for older files and other programs), and, where the file has them, row 3
// how the deck was built (the rating filter's index, or -1 for a deck built
// by picking its category), row 4 the id of the word on display and row 5
// whether row 4 holds one.
#pragma once

#include "deck/Deck.h"
#include "store/WordDatabase.h"

#include <optional>

struct SavedPlace {
    std::optional<int> categoryIndex; // none: quitstate has no row 1
    std::optional<int> position;      // none: no row 2
    // The rating filter the deck was built with, 0 for "ALL"; none when the
    // deck was built by picking its category (or rows 3 to 5 are missing
    // or were never written).
    std::optional<int> ratingFilter;
    std::optional<Deck::WordId> word; // the word on display at quit
};

// Reads rows 1 and 2 with the statements they always had, rows 3 to 5 only
// when row 5 says they were written at a quit. Changes nothing. Throws
// StoreError.
SavedPlace ReadSavedPlace(WordDatabase& db);

// Writes the place in one transaction: rows 1 and 2 with their statements,
// then rows 3 to 5 where the file has them. A file made before rows 3 to 5
// gets them first (in a transaction of its own), so that it too comes back
// to the same deck and word. Throws StoreError; nothing is saved then.
void WriteSavedPlace(WordDatabase& db, int categoryIndex, int position, std::optional<int> ratingFilter,
                     std::optional<Deck::WordId> word);
