// SPDX-License-Identifier: GPL-3.0-or-later
// A set of words by written form and reading, as the rank's word lists give
// them (MeCab's IPA dictionary, SKK's small dictionary).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace dictimport {

// The written form and the reading in hiragana (katakana turned into
// hiragana; anything else kept), joined by a tab.
std::string WordKey(std::string_view writtenForm, std::string_view reading);

// Kept as 64-bit hashes of their keys: a third of a million words are looked
// up a million times, and a false match among them is a chance of one in ten
// million.
class WordKeySet {
public:
    void Add(std::string_view writtenForm, std::string_view reading);
    bool Has(std::string_view writtenForm, std::string_view reading) const;
    std::size_t Size() const { return hashes.size(); }

private:
    std::unordered_set<std::uint64_t> hashes;
};

} // namespace dictimport
