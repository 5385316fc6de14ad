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

#include <cstdint>
#include <unordered_map>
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

// The hardest kanji of a word's first written form: the highest grade (99
// beyond grade 6 or unknown) and the lowest level (0 for one without a
// level).
struct HardestKanji {
    Deck::WordId id = 0;
    int grade = 0;
    int level = 0;
};
constexpr int beyondEveryGrade = 99;

// Every word with a kanji in its first written form, from the kanji tables
// and the words (one pass over the written forms). Throws StoreError.
std::vector<HardestKanji> ReadHardestKanji(WordDatabase& db);

// The same kept in the file (word_kanji_level, store/features.sql): written
// anew from ReadHardestKanji in id order, as one row of packed records, so
// that reading it back is one row rather than 160,000 (the importer's last
// phase). Throws StoreError.
void WriteWordKanjiLevels(WordDatabase& db);

// The words' hardest kanji as the narrowing reads them, in id order: the
// kept row when the file has it, else ReadHardestKanji (a file made before
// the table, whose table is empty). Throws StoreError.
std::vector<HardestKanji> ReadWordKanji(WordDatabase& db);

// Whether a word of that hardest grade and level is within the limit.
bool WordWithin(const KanjiLimit& limit, const HardestKanji& word);

// The hardest kanji of every word at hand, for narrowing deck after deck
// without reading the written forms again (the words' forms do not change
// while the program runs).
class WordKanjiIndex {
public:
    explicit WordKanjiIndex(const std::vector<HardestKanji>& words);
    // The ids within the limit, in the order given; a word the index lacks
    // has no kanji and passes.
    std::vector<Deck::WordId> Narrow(std::vector<Deck::WordId> ids, const KanjiLimit& limit) const;

private:
    HardestKanji Of(Deck::WordId id) const;

    // By id for the dictionary's ids (numbered from 1 up), a map for any
    // beyond (a negative id, stored signed).
    std::vector<std::uint8_t> grades;
    std::vector<std::uint8_t> levels;
    std::unordered_map<Deck::WordId, HardestKanji> others;
};

// The ids within the limit, in the order given (the deck's own). The deck
// as it is for no limit. Throws StoreError.
std::vector<Deck::WordId> NarrowToLimit(WordDatabase& db, std::vector<Deck::WordId> ids, const KanjiLimit& limit);

} // namespace kanji
