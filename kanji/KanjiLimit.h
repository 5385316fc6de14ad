// SPDX-License-Identifier: GPL-3.0-or-later
// Decks of words a learner can read: "Kanji up to grade N" or "up to level
// N" keeps the words whose written form (the first, the card's) has only
// kanji within that grade or former JLPT level. A word in kana alone always
// passes; a kanji the tables lack, or one without a grade or level, is
// beyond every limit. A step of its own on a deck's ids in their order, so
// that any deck and any order ("By frequency") can be narrowed.
#pragma once

#include "deck/Deck.h"
#include "store/WordDatabase.h"

#include <vector>

namespace kanji {

struct KanjiLimit {
    enum class Kind { none, grade, level };
    Kind kind = Kind::none;
    // grade 1 to 6 (the school years); level 4 (easiest) to 1.
    int value = 0;

    bool operator==(const KanjiLimit& other) const { return kind == other.kind && value == other.value; }
};

// The choice's items in order: any, grade 1 to 6, level 4 to 1.
std::vector<KanjiLimit> LimitChoices();
// "any", "grade 3", "level 2": the choice's labels.
wxString LimitLabel(const KanjiLimit& limit);

// The setting's text and back ("grade:3", "level:2", "" for none; anything
// else reads as none).
wxString LimitSetting(const KanjiLimit& limit);
KanjiLimit LimitOfSetting(const wxString& text);

// Whether a kanji of that grade and level is within the limit.
bool Within(const KanjiLimit& limit, int grade, int level);

// The ids within the limit, in the order given (the deck's own). The deck
// as it is for no limit. Throws StoreError.
std::vector<Deck::WordId> NarrowToLimit(WordDatabase& db, std::vector<Deck::WordId> ids, const KanjiLimit& limit);

} // namespace kanji
