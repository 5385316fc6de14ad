// SPDX-License-Identifier: GPL-3.0-or-later
// The part-of-speech decks kept ready in the file (kept_deck in
// store/features.sql): each code's ids in word order and by frequency, all
// words and the common ones, and the noun-only deck, written by the importer
// once the words are in, and kept in step by a deletion and its undo in the
// same transaction. A deck build then reads one row and copies it, at any
// size of the dictionary. Whenever the kept ids are missing (an older file)
// or stale (a change made without them, which the file's triggers note), the
// deck is read by its described statement instead, so that both give the
// same ids.
#pragma once

#include "deck/Deck.h"
#include "store/WordDatabase.h"

#include <cstdint>
#include <optional>
#include <vector>

// Which of a code's kept lists.
struct KeptDeckKey {
    wxString code;
    bool nounOnly = false;    // the noun-only deck (the common-noun code only)
    bool commonOnly = false;  // narrowed to the words with a priority mark
    bool byFrequency = false; // in the order "by frequency", else word order
};

// Writes every code's lists anew from the word tables, marks them current and
// gives the file the triggers that mark them stale; one transaction (a file
// without the feature tables gets them first). Throws StoreError.
void BuildKeptDecks(WordDatabase& db);

// The kept ids of a deck (word order or frequency order, as the key says), or
// nothing when the file has none or they are stale. Throws StoreError.
std::optional<std::vector<Deck::WordId>> ReadKeptDeck(WordDatabase& db, const KeptDeckKey& key);
// The same narrowed to the words of one rating (1 and more), in the list's
// order: the rated deck of the rating filter. Throws StoreError.
std::optional<std::vector<Deck::WordId>> ReadKeptRatedDeck(WordDatabase& db, const KeptDeckKey& key, int rating);

// Keeping the lists in step with one word's rows, inside the caller's
// transaction: made before the word's rows are deleted or put back, told
// after. When the lists were current before, they are current again after:
// a deleted word is noted as gone (the lists keep it, a read skips it), a
// word put back with the codes it had is no longer gone, and after any
// other change the word's place in each list of its codes (before and
// after) is set from its rows now. Otherwise nothing is done. Throws
// StoreError.
class KeptDeckChange {
public:
    KeptDeckChange(WordDatabase& db, Deck::WordId wordId);
    void Done();

private:
    void SetWordInEveryList(std::int32_t id, const std::vector<wxString>& listed,
                            const std::vector<wxString>& codesNow);

    WordDatabase& db;
    Deck::WordId wordId;
    bool wasCurrent = false;
    std::vector<wxString> codesBefore;
};
