// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying what the learner has done from an earlier word database into a
// new one: ratings and view counts, the words deleted, the saved place, the
// preferences and the rows of the feature tables that belong to words.
#pragma once

#include "store/SchemaText.h"
#include "tools/import/PackedWords.h"
#include "tools/import/Sqlite.h"
#include "wordkey/ContentKey.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace dictimport {

using wordkey::WordText;

struct Progress {
    long long rating = 0;  // frequency_id
    long long views = 0;   // nbview
    bool Any() const { return rating != 0 || views != 0; }
};

// A row of table deleted_word: the program's record of a word the learner
// deleted.
struct DeletedWord {
    long long id = 0;
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
    Cell deletedAt;
};

// The rows of one feature table, with its column names; `wordColumn` is the
// index of main_id, or -1 for a table that belongs to no word (setting).
struct TableRows {
    std::string table;
    std::vector<std::string> columns;
    int wordColumn = -1;
    std::vector<std::vector<Cell>> rows;
};

// The state of the learner in an earlier database, read in full before the
// new one is written, since both may be the same file.
struct LearnerState {
    PackedWords words;
    // The words rated or viewed; the others have neither.
    std::unordered_map<long long, Progress> progress;
    std::map<long long, long long> preferences;  // pref rows
    std::map<long long, long long> quitState;    // quitstate rows
    std::vector<DeletedWord> deleted;
    std::vector<TableRows> featureRows;
    // The kanji tables (derived from the kanji file, not the words): kept
    // when the new file gets no kanji file of its own (KanjiTables.h).
    std::vector<TableRows> kanjiTables;
    bool idsAreEntryNumbers = false;
    // The dictionary file the old database was made from, and when (the
    // importer's record; empty and 0 when it has none).
    std::string sourceFile;
    long long importedAt = 0;
};

// Throws the ImportError LoadLearnerState would for a file that is missing
// or not a word database, without reading its words: a wrong OLD.sqlite is
// told before the dictionary is read, and its words are read only once the
// dictionary's are written (the two are never held together).
void CheckLearnerFile(const std::string& path);

// Reads the rows of the learner tables (store/features.sql, "-- learner
// table") that the file has; or, from the program's progress TSV
// (store/ProgressTsv.h), the words' ratings, views and deletions. Throws ImportError when the file is missing or
// not a word database, and when a learner table without a rule of its own
// names words by another column than main_id: carried row by row, those ids
// would point at other words.
LearnerState LoadLearnerState(const std::string& path,
                              const std::vector<std::string>& learnerTables = LearnerTables());

// A word named in the report: written forms and readings.
struct NamedWord {
    long long oldId = 0;
    std::string name;  // "日本 [にほん]"
};

struct CarryReport {
    bool byId = false;
    std::uint64_t oldWords = 0;
    std::uint64_t carried = 0;  // old words that found their new word
    std::uint64_t carriedWithProgress = 0;
    std::uint64_t unmatched = 0;  // old words with no new word
    std::uint64_t unmatchedWithProgress = 0;
    std::uint64_t ambiguous = 0;  // old words that matched two new words alike
    std::uint64_t ambiguousWithProgress = 0;
    // The ambiguous words with something to carry, which the learner may
    // want to look at.
    std::vector<NamedWord> ambiguousNamed;

    std::uint64_t deletionsKept = 0;      // new words left out, as deleted before
    std::uint64_t deletionsGone = 0;      // deleted words the new file no longer has
    std::uint64_t deletionsAmbiguous = 0; // deleted words that match two new words alike
    std::uint64_t featureRowsCarried = 0;
    std::uint64_t featureRowsDropped = 0;  // rows of words without a match
    bool savedWordCarried = false;
    bool hadSavedWord = false;
};

// Matches every old word with at most one new word: by id when both files
// number words by dictionary entry; otherwise (and for the words left) by
// the same written forms, readings and glosses; then by a shared written
// form and reading with the closest glosses. An old word as close to two
// new words matches neither. Old words that are one new word (EDICT lines
// kept apart before) all match it while at most one of them brings
// progress; otherwise none does. Gives each matched new word the
// old word's rating and views and its feature rows, leaves out the new
// words that the learner deleted, copies pref and quitstate (with the
// saved word's id mapped), and the rows of the other learner tables, with
// main_id mapped to the new word (a row of a word without a match is left
// out). Throws ImportError when the new file lacks one of those tables.
//
// A deleted word whose written forms and readings two new words share (a
// kana word and its homographs) is left out by its id when the new file
// is made from the very file the old one was, unchanged since
// (newSourceFile, not modified after the old import): numbered by line, the
// ids of the same file are the same words.
//
// The words are looked up by a hash of their keys (wordkey/ContentKey.h),
// and the texts of a hash's words decide; `hash` is KeyHashOf but where a
// test makes keys collide.
using KeyHash = std::uint64_t (*)(const std::string& key);
std::uint64_t KeyHashOf(const std::string& key);
CarryReport CarryLearnerState(const LearnerState& old, sqlite3* newDb, bool newIdsAreEntryNumbers,
                              const std::string& newSourceFile = std::string(), KeyHash hash = KeyHashOf);

} // namespace dictimport
