// SPDX-License-Identifier: GPL-3.0-or-later
// WordNet's sense counts (cntlist.rev, as Debian's wordnet-base installs it
// in /usr/share/wordnet): how often each English word was tagged in the
// SemCor corpus, the only count of everyday English the packages hold.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace dictimport {

// For each English word in lower case, its tagged occurrences over all its
// senses and parts of speech. Compounds (WordNet's "ice_cream") are kept
// too but never match a gloss of one word.
class EnglishCounts {
public:
    void Add(std::string_view word, int count) { counts[std::string(word)] += count; }
    int Count(std::string_view word) const
    {
        const auto found = counts.find(std::string(word));
        return found == counts.end() ? 0 : found->second;
    }
    std::size_t Size() const { return counts.size(); }

private:
    std::unordered_map<std::string, int> counts;
};

// Reads FOLDER/cntlist.rev, whose lines are "lemma%sense-key number count".
// Throws ImportError when the file cannot be opened or holds no such line.
EnglishCounts ReadWordnetCounts(const std::string& folder);

} // namespace dictimport
