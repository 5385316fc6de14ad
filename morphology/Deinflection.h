// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary forms a conjugated word may come from, by a table of
// conjugation endings (written as data in Deinflection.cpp): 食べました ->
// 食べる (an ichidan verb), あそんだ -> あそぶ (a godan verb in bu),
// たかかった -> たかい (an i-adjective). The table knows endings only, so
// it works alike on kanji and kana; which candidates are words, and of
// the kind the rules say, only the dictionary can tell (its
// part-of-speech codes: DictionaryCodes).
#pragma once

#include <wx/string.h>

#include <vector>

namespace morphology {

// The kinds of word a rule leads to; a candidate is a word of this kind.
enum class WordKind {
    ichidan,       // v1
    godan,         // v5 + the row of the last kana (v5k, v5m...)
    godanIku,      // v5k-s: 行く, whose past is 行った
    kuru,          // vk
    suru,          // vs-i, vs-s: する and the verbs that end in it
    suruNoun,      // vs: a noun that takes する (勉強 from 勉強した)
    adjective,     // adj-i, adj-ix
};

struct Deinflected {
    wxString dictionaryForm;
    WordKind kind;
    // What the steps took away, last first ("past", "polite"...): for the
    // tests and the curious.
    std::vector<wxString> steps;
};

// Every dictionary form the endings of word allow, each once (the one of
// fewest steps), the word itself not among them.
std::vector<Deinflected> Deinflect(const wxString& word);

// The part-of-speech codes (as the category rows hold them, "&v5k;") a word
// of kind with this dictionary form has.
std::vector<wxString> DictionaryCodes(WordKind kind, const wxString& dictionaryForm);

} // namespace morphology
