// SPDX-License-Identifier: GPL-3.0-or-later
// What the readers hand to the database writer: one word of the dictionary
// in the shape of the word tables, all texts in UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace dictimport {

// The largest id a word may have: the program keeps ids in 32 bits and the
// file as signed integers (store/WordId.h).
constexpr long long maxWordId = std::numeric_limits<std::int32_t>::max();

struct DictionaryWord {
    long long id = 0;
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
    std::vector<std::string> glosses;
    // Part-of-speech codes as entity references ("&n;"), each once, as the
    // dictionary gives them; the writer maps them to the deck codes.
    std::vector<std::string> codes;
    // The word's priority marks: "P" for EDICT's "(P)", JMdict's ke_pri and
    // re_pri tags ("news1", "nf12"), each once.
    std::vector<std::string> priorityTags;
};

// Where the words go, each complete.
class WordSink {
public:
    virtual ~WordSink() = default;
    // False when a word with this id is already stored; nothing is added
    // then. Takes the word, so that it can be handed on without a copy.
    virtual bool AddWord(DictionaryWord word) = 0;
};

// A file that cannot be imported at all; the text names the file and, where
// there is one, the line.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a reader reports while it works.
struct ReaderEvents {
    // A line or entry that was left out: where ("file:line") and why.
    std::function<void(const std::string& where, const std::string& why)> skipped;
    // Called every few hundred words with the count so far; may throw to
    // stop the import (an interrupt).
    std::function<void(std::uint64_t words)> progress;
};

// What a reader found, for the summary and for matching ids later.
struct ReadSummary {
    std::uint64_t words = 0;
    std::uint64_t skipped = 0;
    // True when every id is the dictionary's own entry number (JMdict's
    // ent_seq, or EDICT2's EntL), so ids mean the same word across releases.
    bool idsAreEntryNumbers = false;
    // EDICT: words made of more than one line, and those of them that
    // joined several readings.
    std::uint64_t joinedGroups = 0;
    std::uint64_t joinedReadings = 0;
};

} // namespace dictimport
