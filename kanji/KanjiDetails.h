// SPDX-License-Identifier: GPL-3.0-or-later
// The kanji tables read back: a kanji's details, the distinct kanji of a
// written form, and the words that contain a kanji. A file without the
// tables, or without a kanji's row, has no details for it.
#pragma once

#include "deck/Deck.h"
#include "store/WordDatabase.h"

#include <optional>
#include <vector>

namespace kanji {

struct KanjiDetails {
    wxString literal;
    int strokes = 0;
    int grade = 0;     // 1 to 6 the school year, 8 other jouyou, 9 and 10 jinmeiyou; 0 none
    int level = 0;     // the former JLPT level, 4 the easiest; 0 none
    int frequency = 0; // rank in newspaper text; 0 none
    int radical = 0;   // the classical radical's number; 0 none
    std::vector<wxString> meanings;
    std::vector<wxString> onReadings;  // katakana
    std::vector<wxString> kunReadings; // hiragana, okurigana after "."
};

// Whether a character is a kanji (a CJK ideograph of any block), the
// characters the tables can describe.
bool IsKanji(wxUniChar c);

// The kanji of a text, each once, in the order they first appear.
std::vector<wxString> DistinctKanji(const wxString& text);

// Whether the file has kanji rows at all. Throws StoreError.
bool HasKanjiTables(WordDatabase& db);

// One kanji's details; nothing when the file has no row for it. Throws
// StoreError.
std::optional<KanjiDetails> ReadKanji(WordDatabase& db, const wxString& literal);

// The details of each distinct kanji of a written form that has a row, in
// the order of the form. Throws StoreError.
std::vector<KanjiDetails> KanjiOfForm(WordDatabase& db, const wxString& writtenForm);

// The words with a written form that contains the kanji, most frequent
// first (by the frequency rank; words without one after, by id). Throws
// StoreError.
std::vector<Deck::WordId> WordsWithKanji(WordDatabase& db, const wxString& literal);

} // namespace kanji

namespace kanji {

// A word as the kanji window lists it: "学校 [がっこう] school", its first
// written form, reading and gloss. Throws StoreError.
wxString WordLine(WordDatabase& db, Deck::WordId id);

} // namespace kanji
