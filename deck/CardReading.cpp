// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/CardReading.h"

#include "store/Statements.h"

// Fills one CardData for a word by running four statements in turn, each callback appending its
// rows in the order the database hands them over.
CardData ReadCard(WordDatabase& db, int wordId)
{
    CardData card;
    // If no row arrives, hasRating stays false; with several, the last stays.
    db.ForEachInt(statements::SelectRatingOf(wordId), [&card](int rating) {
        card.hasRating = true;
        card.rating = rating;
    });
    CardContent& content = card.content;
    db.ForEachText(statements::SelectWrittenFormsOf(wordId),
                   [&content](const wxString& form) { content.writtenForms.push_back(form); });
    db.ForEachText(statements::SelectReadingsOf(wordId),
                   [&content](const wxString& reading) { content.readings.push_back(reading); });
    db.ForEachText(statements::SelectGlossesOf(wordId),
                   [&content](const wxString& gloss) { content.glosses.push_back(gloss); });
    return card;
}
