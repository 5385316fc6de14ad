// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_deck_size_bench: every deck build at one or more sizes of the
// dictionary (the full EDICT and the same four times over, made by
// bench/make_edict_4x.sh), the program's way (the decks kept ready in the
// file, deck/KeptDecks.h) beside the described statements it reads when they
// are stale, and the importer's phase that keeps them ready.
//
//   vokabo_deck_size_bench LABEL=DICT.sqlite [LABEL=DICT.sqlite ...] [--runs=N]
//
// Every measurement runs on a copy of each file; the files are never written.
#include "bench/Median.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"
#include "deck/CommonWords.h"
#include "deck/KeptDecks.h"
#include "deck/StudySession.h"
#include "deck/WordDeletion.h"
#include "undo/WordSnapshot.h"

#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using benchtiming::TimeMs;

constexpr double deckBuildGoalMs = 50.0;

struct Choice {
    const char* name;
    CommonWordChoice choice;
};

const Choice choices[] = {
    {"as described", {}},
    {"common only", {true, false}},
    {"by frequency", {false, true}},
    {"common, by frequency", {true, true}},
};

struct Measured {
    double median = 0;
    double worst = 0;
    int words = 0;
};

// A deck built as the window builds it when it is picked: the ids read and
// handed to the study session.
Measured TimeBuild(WordDatabase& db, const DeckDefinition& deck, const CommonWordChoice& choice, int runs)
{
    StudySession session(db, 1);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(
            TimeMs([&] { session.SetDeck(WithCommonWords(deck, choice), LoadCommonDeckIds(db, deck, choice)); }));
    return {Median(times), *std::max_element(times.begin(), times.end()), session.Size()};
}

void SetKeptDecksCurrent(WordDatabase& db, bool current)
{
    db.Execute("UPDATE kept_deck_state SET current = ?1 WHERE id = 1", {static_cast<long long>(current)});
}

struct Named {
    const char* name;
    DeckDefinition deck;
};

// Returns whether every build met the goal.
bool RunOne(const std::string& label, const std::string& source, int runs)
{
    WorkingCopies copies(source);
    const std::string path = copies.Indexed("decks.sqlite");
    WordDatabase db;
    db.Open(wxString::FromUTF8(path));
    std::printf("\n== %s: %s\n", label.c_str(), source.c_str());

    // The importer's last phase, on the finished file.
    std::vector<double> phase;
    for (int run = 0; run < 3; ++run)
        phase.push_back(TimeMs([&] { BuildKeptDecks(db); }));
    std::printf("keeping every deck ready (the importer's last phase): median %.1f ms of 3\n", Median(phase));

    std::vector<wxString> codes;
    db.ForEachText("SELECT DISTINCT category FROM category", [&codes](const wxString& code) { codes.push_back(code); });

    const std::vector<Named> shown = {
        {"noun-only", CategoryDeck("&n;", false)},      {"noun-only random", CategoryDeck("&n;", true)},
        {"n, all", RatingFilterDeck(0, "&n;", false)},  {"vs", CategoryDeck("&vs;", false)},
        {"v5k-s", CategoryDeck("&v5k-s;", false)},      {"n, rated 3", RatingFilterDeck(3, "&n;", false)},
    };
    std::printf("%-24s %-22s %10s %10s %8s %12s\n", "deck", "choice", "median ms", "worst ms", "words",
                "statement ms");
    bool allMet = true;
    for (const Named& named : shown) {
        for (const Choice& choice : choices) {
            SetKeptDecksCurrent(db, true);
            const Measured kept = TimeBuild(db, named.deck, choice.choice, runs);
            SetKeptDecksCurrent(db, false);
            const Measured described = TimeBuild(db, named.deck, choice.choice, std::max(3, runs / 3));
            std::printf("%-24s %-22s %10.2f %10.2f %8d %12.1f\n", named.name, choice.name, kept.median, kept.worst,
                        kept.words, described.median);
            if (kept.words != described.words)
                std::printf("  the kept deck has %d words, the statement %d\n", kept.words, described.words);
        }
    }
    SetKeptDecksCurrent(db, true);

    // What keeping them in step adds to a deletion and its undo: a word of
    // the largest decks (a common noun alone, in the middle of the deck).
    const std::vector<Deck::WordId> nouns = LoadCommonDeckIds(db, CategoryDeck("&n;", false), {true, false});
    if (!nouns.empty()) {
        const long long word = Deck::SignedId(nouns[nouns.size() / 2]);
        std::vector<double> deletions, undos;
        for (int run = 0; run < 5; ++run) {
            const undo::WordSnapshot snapshot = undo::SnapshotWord(db, word);
            deletions.push_back(TimeMs([&] { DeleteWord(db, static_cast<Deck::WordId>(word), 0); }));
            undos.push_back(TimeMs([&] {
                WordDatabase::Transaction change(db);
                undo::RestoreWord(db, snapshot);
                change.Commit();
            }));
        }
        const bool stillKept = ReadKeptDeck(db, {"&n;", true, false, false}).has_value();
        std::printf("deletion of a common noun with the kept decks in step: median %.1f ms, its undo %.1f ms "
                    "(kept decks current after: %s)\n",
                    Median(deletions), Median(undos), stillKept ? "yes" : "NO");
    }

    // Every code's decks, by category and by the rating filter's "ALL", in
    // both orders and under every choice: the slowest of them.
    double slowest = 0;
    std::string slowestName;
    int builds = 0;
    for (const wxString& code : codes) {
        for (const bool random : {false, true}) {
            for (const DeckDefinition& deck : {CategoryDeck(code, random), RatingFilterDeck(0, code, random)}) {
                for (const Choice& choice : choices) {
                    const Measured kept = TimeBuild(db, deck, choice.choice, 3);
                    ++builds;
                    if (kept.median > slowest) {
                        slowest = kept.median;
                        slowestName = deck.query.utf8_string() + " (" + choice.name + ")";
                    }
                }
            }
        }
    }
    allMet = slowest < deckBuildGoalMs;
    std::printf("every kept deck (%zu codes, %d builds): slowest median %.2f ms, %s\n", codes.size(), builds, slowest,
                slowestName.c_str());
    std::printf("goal: every deck build under %.0f ms: %s\n", deckBuildGoalMs, allMet ? "met" : "NOT met");
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    const wxInitializer wx;
    int runs = 11;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0) {
            runs = std::max(1, std::stoi(arg.substr(7)));
            continue;
        }
        const auto equals = arg.find('=');
        if (equals == std::string::npos)
            files.emplace_back(arg, arg);
        else
            files.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
    }
    if (files.empty()) {
        std::cerr << "usage: vokabo_deck_size_bench LABEL=DICT.sqlite [LABEL=DICT.sqlite ...] [--runs=N]\n";
        return 2;
    }
    try {
        bool allMet = true;
        for (const auto& [label, path] : files)
            allMet = RunOne(label, path, runs) && allMet;
        std::printf("\nDeck builds at every size: %s\n", allMet ? "met" : "NOT met");
        return 0;
    } catch (const StoreError& e) {
        std::cerr << "vokabo_deck_size_bench: " << e.Message().utf8_string() << "\n";
        return 1;
    }
}
