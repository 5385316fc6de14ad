// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a Japanese text, for studying them: the text split by MeCab
// (morphology/Analyser.h), each word mapped to its dictionary form and
// from there to the dictionary's word, in the order they first come in the
// text, with how often each comes. Particles, auxiliaries, symbols and
// numbers are left out; a learner does not study them as vocabulary.
#pragma once

#include "morphology/Analyser.h"
#include "store/WordDatabase.h"

#include <cstdint>
#include <vector>

namespace text {

struct TextWord {
    std::uint32_t wordId = 0;   // as Deck::WordId
    wxString dictionaryForm;    // as MeCab gives it (食べる for 食べた)
    wxString writtenForm;       // the word's first written form and reading
    wxString reading;
    wxString firstGloss;
    int count = 0;              // how often the text has it
    bool underReview = false;   // it has a memory state
};

struct TextWords {
    std::vector<TextWord> words;
    // The text's words the dictionary has not (names, rare words), each once.
    std::vector<wxString> notFound;
};

// Whether typed text is a text to study rather than a query: Japanese of a
// sentence's shape (sentence punctuation or a line break, at least
// minTextLength characters), or too long to be a word.
bool LooksLikeText(const wxString& typed);
constexpr std::size_t minTextLength = 6;
constexpr std::size_t minUnpunctuatedTextLength = 24;

// Needs the search index (search::SearchIndexIsReady): words are found by
// their written form's key. Of the words written alike, the one read as
// MeCab read it and of the class MeCab gave it (a verb, a suffix...);
// among equals the first as the index orders them. Throws StoreError.
TextWords WordsOfText(WordDatabase& db, const morphology::Analyser& analyser, const wxString& text);

} // namespace text
