// SPDX-License-Identifier: GPL-3.0-or-later
// The part-of-speech codes of the dictionaries against the 54 codes that
// the category choice offers: a code outside them goes to the nearest of
// them, so that every word is in a deck, and the original is kept beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dictimport {

// Whether `code` ("&n;") is one of the 54 codes of the category choice.
bool IsDeckCode(std::string_view code);

// The code of the 54 for a code outside them ("&adj-ix;" gives "&adj-i;");
// empty for a code with no counterpart ("&unc;"), which names no class.
std::string NearestDeckCode(std::string_view code);

// What the tables get for one word's codes.
struct WordCodes {
    // Rows of category: the deck codes, each once, in the order of the codes.
    std::vector<std::string> deckCodes;
    // Each code outside the 54 with what it became ("" for nothing).
    std::vector<std::pair<std::string, std::string>> mapped;  // original, deck code
};

// A word that ends up with no deck code at all (only "&unc;", or no code)
// goes to the general noun deck "&n;".
WordCodes MapWordCodes(const std::vector<std::string>& codes);

} // namespace dictimport
