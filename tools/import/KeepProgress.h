// Carrying the learner's ratings, view counts and start-up settings from an
// earlier word database into a new one.
#pragma once

#include "tools/import/Sqlite.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dictimport {

struct WordForms {
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
};

struct Progress {
    long long rating = 0;  // frequency_id
    long long views = 0;   // nbview
    bool Any() const { return rating != 0 || views != 0; }
};

// The state of the learner in an earlier database, read in full before the
// new one is written, since both may be the same file.
struct LearnerState {
    std::unordered_map<long long, Progress> progress;
    std::unordered_map<long long, WordForms> forms;
    std::vector<std::pair<long long, long long>> preferences;  // pref rows
    std::vector<std::pair<long long, long long>> quitState;    // quitstate rows
    bool idsAreEntryNumbers = false;
};

// Throws ImportError when the file is missing or not a word database.
LearnerState LoadLearnerState(const std::string& path);

// Every written form and reading of each word of an open word database.
std::unordered_map<long long, WordForms> ReadWordForms(sqlite3* db);

struct CarryReport {
    std::uint64_t oldWords = 0;
    std::uint64_t carried = 0;             // old words whose state reached a new word
    std::uint64_t carriedWithProgress = 0; // of those, the ones rated or viewed
    std::uint64_t unmatched = 0;           // old words no new word matched
    std::uint64_t unmatchedWithProgress = 0;
    std::uint64_t outmatched = 0;          // matched, but each match preferred another old word
    bool byId = false;
};

// Gives each word of the new database the rating and view count of the
// same word of the old one: the one with the same id when both files number
// words by dictionary entry, otherwise (and for ids the old file lacks) the
// one sharing most pairs of written form and reading. Also copies the rows
// of pref and quitstate.
CarryReport CarryLearnerState(const LearnerState& old, sqlite3* newDb, bool newIdsAreEntryNumbers);

} // namespace dictimport
