// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a word database's words, packed: an update holds every word
// of the old file and of the new one at once, and a WordText of its own
// for each (three vectors, a string for each text) costs several times the
// texts themselves.
#pragma once

#include "tools/import/Sqlite.h"
#include "wordkey/ContentKey.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace dictimport {

using wordkey::WordText;

class PackedWords {
public:
    // Adds a word (one the words have not yet) with its texts.
    void Add(long long id, const WordText& word);
    bool Has(long long id) const { return indexOf.count(id) != 0; }
    // The texts of a word the words have; throws std::out_of_range
    // otherwise.
    WordText At(long long id) const;
    void Erase(long long id);
    std::size_t Size() const { return indexOf.size(); }
    // Every word's id, in no particular order.
    std::vector<long long> Ids() const;

    template <typename Visit>
    void ForEach(Visit visit) const
    {
        // One WordText for all, whose strings keep their room from word to
        // word: most words then cost no allocation.
        WordText word;
        for (const auto& [id, index] : indexOf) {
            UnpackInto(index, word);
            visit(id, static_cast<const WordText&>(word));
        }
    }

    // Every word of an open word database (tables main, kanji, hirakata and
    // english), each word's texts in the order of their rows.
    static PackedWords Read(sqlite3* db);

private:
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    // A word's texts are the spans from `first` on: its written forms, its
    // readings, its glosses.
    struct Entry {
        std::size_t first = 0;
        std::uint32_t counts[3] = {0, 0, 0};
    };

    void UnpackInto(std::size_t index, WordText& word) const;
    std::size_t AddEntry(long long id);

    std::unordered_map<long long, std::size_t> indexOf;
    std::vector<Entry> entries;
    std::vector<Span> spans;
    std::string chars;
};

} // namespace dictimport
