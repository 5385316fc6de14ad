// SPDX-License-Identifier: GPL-3.0-or-later
// The search index: keys of every written form, reading and gloss, in
// tables of its own (search_form, search_gloss, search_state) that are
// built from the word tables and can be dropped and built again at any
// time. Built into the file when it is writable, so that it is built once
// (the importer builds it into every file it writes); for a read-only file
// into the connection's temporary tables.
#pragma once

#include "store/WordDatabase.h"

#include <functional>
#include <memory>
#include <string>

namespace search {

// Whether the index is there and covers every word of the file. A word
// deleted since it was built is no fault (searches join with main); a word
// added since (a higher id) makes it out of date. Throws StoreError.
bool SearchIndexIsReady(WordDatabase& db);

// Where the order of the words within a kind of match comes from: the
// ranks of word_rank, else the dictionary's priority marks, else none.
enum class RankSource { none, priority, wordRank };

// How many threads compute the keys of a step (each its share of the
// words; one writer puts them in). The window's builds keep to one, beside
// the learner's work; a build in one go takes the processors it finds.
struct KeyThreads {
    int count = 1;
    // The machine's processors, four at most: past that the writer, which
    // is one, is all that is left of a step.
    static KeyThreads OfMachine();
};

// When the rows of search_form go in: with each step's glosses, or all of
// them in the last step, in one run in key order (which the table takes in
// half the time of a run a step, the rows held meanwhile: some 40 MB on
// the whole dictionary).
enum class FormsWritten { eachStep, atTheEnd };

// Where a build's glosses go, each step's as one JSON array (UTF-8) of
// [rowid, "text"] pairs in rowid order: empty, into the full-text table of
// the file being built; else to a writer that puts them into a full-text
// table made by GlossTableCreation in a database of its own, on its own
// thread, beside the rest of the build (the importer, which then copies
// that table's shadow tables into the file). Called on the build's thread.
using GlossRuns = std::function<void(std::string&& rows)>;

// The statement that makes the full-text table search_gloss in schema
// ("main" for a database of its own), and the one that puts a step's JSON
// rows (?1, as GlossRuns hands them) into it. The same statements as the
// build's, so that a table made elsewhere holds the same pages.
std::string GlossTableCreation(const std::string& schema);
std::string GlossRowsInsert(const std::string& schema);

// One build of the index, a step at a time, so that a build beside a
// window can commit after each step and let the window's own writes in
// between. The first step drops the old index and creates the tables, each
// further step adds the keys of the next few words, and the last one writes
// the state row: a build stopped half-way leaves an index that
// SearchIndexIsReady rejects, and the next build starts afresh.
//
// The steps run in whatever transaction the caller holds (a build into a
// read-only file's temporary tables needs none). Throws StoreError.
class SearchIndexBuild {
public:
    // Few enough words that a step on the whole dictionary takes some 20 ms
    // (its glosses most of it), so that a write of the window waiting for
    // it goes unnoticed; enough that the statements' own cost does not count.
    static constexpr int defaultWordsPerStep = 500;

    // On several threads the next step's texts are read as a step is
    // written: for a build in one transaction (BuildSearchIndex), where no
    // other program writes words in between.
    explicit SearchIndexBuild(WordDatabase& db, int wordsPerStep = defaultWordsPerStep, KeyThreads threads = {},
                              FormsWritten formsWritten = FormsWritten::eachStep, GlossRuns glossRuns = {});
    ~SearchIndexBuild();
    SearchIndexBuild(const SearchIndexBuild&) = delete;
    SearchIndexBuild& operator=(const SearchIndexBuild&) = delete;

    // Runs the next step; false once the index is complete.
    bool Step();
    // Reads the next step's words and computes their keys, writing nothing:
    // a build beside the window does it before it takes the file for the
    // step, so that a write of the window waits for the step's writes
    // alone. A word changed in between is no fault: the searches join with
    // main, and the state row names the highest word id read.
    void ReadAhead();
    bool Done() const { return done; }
    // The share of the steps taken, from 0 to 1.
    double Progress() const;
    // Every step the build will take, for a file of its size at the start.
    int StepCount() const { return stepCount; }
    // Into the file (a writable file) or the connection's temporary tables.
    bool IntoFile() const { return intoFile; }

private:
    struct PendingStep;
    struct HeldForms;
    // Reads the texts of the step from the word id on and starts their keys.
    std::unique_ptr<PendingStep> StartStep(long long from);
    void AddKeysOfNextWords();

    WordDatabase& db;
    const int wordsPerStep;
    const KeyThreads threads;
    const FormsWritten formsWritten;
    const GlossRuns glossRuns;
    bool intoFile = false;
    RankSource rankSource = RankSource::none;
    int stepCount = 1;
    int stepsTaken = 0;
    bool done = false;
    // The lowest word id the next step takes.
    long long nextWordId = 0;
    // The next step, read ahead on several threads.
    std::unique_ptr<PendingStep> next;
    std::unique_ptr<HeldForms> held;
};

// Builds the index anew in one go: into a writable file in one
// transaction, with progress (0 to 1) told after every step, the keys
// computed on the given threads (the same index on any number). Takes some
// seconds on the whole dictionary (the importer's last phase, see
// bench/README.md). Throws StoreError (and whatever progress
// throws); a failed build leaves the file as it was.
void BuildSearchIndex(WordDatabase& db, const std::function<void(double)>& progress = {},
                      KeyThreads threads = KeyThreads::OfMachine(), const GlossRuns& glossRuns = {});

} // namespace search
