// SPDX-License-Identifier: GPL-3.0-or-later
// What one card shows, read from the word database in one go: the rating
// that colours the buttons, and the texts of the page.
#pragma once

#include "deck/CardPage.h"
#include "store/WordDatabase.h"

struct CardData {
    bool hasRating = false; // false for a word without a main row
    int rating = 0;
    CardContent content;
};

// Throws StoreError.
CardData ReadCard(WordDatabase& db, int wordId);
