// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_search_bench: what finding a word costs on a full word database,
// for a fixed set of queries of each kind (written form, kana, romaji,
// English, and the beginnings a learner types on the way), and what the
// common-word decks cost to build; with the time to build the search index
// and the size it adds to the file.
//
//   vokabo_search_bench DICT.sqlite [--runs=N]
//
// The database is never written: everything runs on a copy made in a
// folder beside it and removed at the end.
#include "bench/Median.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"

#include "deck/CommonWords.h"
#include "deck/StudySession.h"
#include "search/SearchIndex.h"
#include "search/SpellingSuggestion.h"
#include "search/WordSearch.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::Ms;
using benchtiming::TimeMs;

constexpr double searchGoalMs = 30;
constexpr double deckBuildGoalMs = 100;

struct QueryKind {
    const char* name;
    std::vector<const char*> queries; // UTF-8
};

// What the window does with a query: the search, and for an empty list the
// spelling suggestion.
std::size_t SearchAsTheWindowDoes(WordDatabase& db, const wxString& query)
{
    const std::size_t hits = search::FindWords(db, query).size();
    if (hits == 0)
        search::SuggestSpelling(db, query);
    return hits;
}

// The floor of a search: the index's own lookup of the query as typed, up
// to the 100 keys a hit list shows, with nothing read around it (no folding,
// no romaji conversion, no word's texts): what no search can go below.
// Written forms and kana look up keys of kind 0 from the query on, romaji
// those of kind 1, English the gloss index by the query's words as prefixes.
std::size_t BareLookup(WordDatabase& db, const char* kind, const wxString& query)
{
    std::size_t keys = 0;
    const auto count = [&keys](const SqlRow&) { ++keys; };
    const std::string name = kind;
    if (name == "English") {
        wxString match;
        for (const wxString& word : wxSplit(query, ' '))
            if (!word.empty())
                match << (match.empty() ? "" : " ") << "\"" << word << "\"*";
        if (match.empty())
            return 0;
        try {
            db.ForEachRow("SELECT rowid FROM search_gloss WHERE search_gloss MATCH ?1 LIMIT 100", {match}, count);
        } catch (const StoreError&) {
        }
        return keys;
    }
    const long long formKind = name == "romaji" ? 1 : 0;
    db.ForEachRow("SELECT sortkey FROM search_form WHERE kind = ?1 AND key >= ?2 AND key < ?2 || x'F48FBFBF'"
                  " LIMIT 100",
                  {formKind, query}, count);
    return keys;
}

const std::vector<QueryKind>& QueryKinds()
{
    static const std::vector<QueryKind> kinds = {
        {"written form", {"学校", "郵便", "東京", "本", "日本語", "食べる", "一", "人", "大学生", "図書館", "〒", "Ｔシャツ"}},
        {"kana", {"がっこう", "ゆうびん", "とうきょう", "ほん", "た", "か", "ありがとう", "コーヒー", "シャツ", "ん",
                  "きょう", "ー"}},
        {"romaji", {"toukyou", "tokyo", "tōkyō", "t&#333;ky&#333;", "gakkou", "gakou", "sensei", "sen'sei",
                    "shinbun", "shimbun", "yuubin", "konnichiha", "arigatō", "ka", "a", "n", "k", "shi"}},
        {"English", {"school", "post office", "to eat", "eat", "water", "a", "t", "to", "the", "schol", "coff",
                     "international relations", "xyzzy", "in", "be", "thank you", "dog", "cat", "book"}},
        // Full-width letters and half-width katakana, folded first; particles
        // typed as they sound.
        {"widths, particles", {"ｔａｂｅｒｕ", "ＴＯＫＹＯ", "ﾀﾍﾞﾙ", "ｺｰﾋｰ", "ｶﾞｯｺｳ", "ｗａｔｅｒ", "konnichiwa", "konbanwa",
                               "watashiwa", "kiotsukeru", "nihon e", "kohi", "mizu", "hon"}},
        // Nothing found: the spelling suggestion is looked for as well.
        {"misspelt (suggestion)", {"watr", "skool", "teecher", "dictionery", "thnak you", "goverment", "restuarant",
                                   "xyzzy", "sxhool", "qwertyuiop", "acommodation", "wether"}},
        // Each beginning of a word as it is typed, one key at a time.
        {"as typed", {"t", "to", "tou", "touk", "touky", "toukyo", "toukyou", "s", "sc", "sch", "scho", "schoo",
                      "school", "が", "がっ", "がっこ", "がっこう", "郵", "郵便", "郵便局"}},
    };
    return kinds;
}

// Queries with the everyday word a learner means by them, written form or
// reading (UTF-8): where it comes in the list says how well the order
// reads like a dictionary's.
struct ExpectedWord {
    const char* query;
    const char* word;
    std::size_t within; // the place it should come at or before
};

const std::vector<ExpectedWord>& ExpectedWords()
{
    static const std::vector<ExpectedWord> expected = {
        {"water", "水", 1}, {"dog", "犬", 1}, {"cat", "猫", 1}, {"book", "本", 1}, {"mizu", "水", 1},
        {"hon", "本", 1}, {"kohi", "コーヒー", 3}, {"thank you", "ありがとう", 3}, {"konnichiwa", "こんにちは", 1},
        {"konbanwa", "こんばんは", 1}, {"ｔａｂｅｒｕ", "食べる", 1}, {"ﾀﾍﾞﾙ", "食べる", 1},
    };
    return expected;
}

// The place (from 1) of the first hit written or read as word; 0 for none.
std::size_t PlaceOf(const std::vector<search::SearchHit>& hits, const wxString& word)
{
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (hits[i].writtenForm == word || hits[i].reading == word)
            return i + 1;
    }
    return 0;
}

void ReportPlaces(WordDatabase& db)
{
    std::printf("\nWhere the everyday word comes (its place in the list; 0: not listed):\n");
    int wordRanks = 0;
    try {
        db.ForEachInt("SELECT count(*) FROM word_rank", [&wordRanks](int n) { wordRanks = n; });
    } catch (const StoreError&) {
    }
    std::printf("  ranked by %s\n", wordRanks > 0 ? "word_rank" : "the priority marks (no word_rank rows)");
    int met = 0;
    for (const ExpectedWord& expected : ExpectedWords()) {
        const std::vector<search::SearchHit> hits = search::FindWords(db, wxString::FromUTF8(expected.query));
        const std::size_t place = PlaceOf(hits, wxString::FromUTF8(expected.word));
        const bool good = place >= 1 && place <= expected.within;
        met += good ? 1 : 0;
        const std::string label = std::string("\"") + expected.query + "\" -> " + expected.word;
        std::printf("  %-34s %3zu   (goal: within %zu: %s)\n", label.c_str(), place, expected.within,
                    good ? "met" : "NOT met");
        if (good)
            continue;
        // What came before it, to tell the order's fault from the ranks'.
        std::string ahead;
        for (std::size_t i = 0; i < hits.size() && i < std::max<std::size_t>(place, 1) - 1 && i < 5; ++i)
            ahead += " " + (hits[i].writtenForm.empty() ? hits[i].reading : hits[i].writtenForm).utf8_string();
        std::printf("  %-34s ahead:%s\n", "", ahead.c_str());
    }
    std::printf("  %d of %zu met\n", met, ExpectedWords().size());
}

void ReportSuggestions(WordDatabase& db)
{
    std::printf("\nSpelling suggestions for queries that find nothing:\n");
    for (const char* query : {"watr", "skool", "teecher", "dictionery", "thnak you", "goverment", "restuarant", "xyzzy"}) {
        const wxString text = wxString::FromUTF8(query);
        const bool empty = search::FindWords(db, text).empty();
        wxString suggestion;
        const double ms = TimeMs([&] { suggestion = search::SuggestSpelling(db, text); });
        std::printf("  %-34s %-16s (the suggestion alone: %.2f ms)\n", (std::string("\"") + query + "\"").c_str(),
                    !empty ? "(finds words)" : suggestion.empty() ? "(none)" : suggestion.utf8_string().c_str(), ms);
    }
}

// The goal holds for the worst run of a search, for the median build of a
// deck (as in vokabo_bench).
void Report(const char* what, double medianMs, double worstMs, double goalMs, bool goalForWorst)
{
    const bool met = (goalForWorst ? worstMs : medianMs) < goalMs;
    std::printf("  %-34s median %7.2f ms   worst %7.2f ms   (goal: %s under %.0f ms: %s)\n", what, medianMs,
                worstMs, goalForWorst ? "worst" : "median", goalMs, met ? "met" : "NOT met");
}

int RunsFrom(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            return std::max(1, std::atoi(argv[i] + 7));
    }
    return 11;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: vokabo_search_bench DICT.sqlite [--runs=N]\n";
        return 2;
    }
    wxInitializer wx;
    const int runs = RunsFrom(argc, argv);
    try {
        WorkingCopies copies(argv[1]);
        const std::string path = copies.Indexed("search");
        WordDatabase db;
        db.Open(wxString::FromUTF8(path));

        // The index, as the first search of a new word list builds it.
        {
            wxSQLite3Database& connection = db.Connection();
            connection.ExecuteUpdate("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        const auto before = std::filesystem::file_size(path);
        const double buildMs = TimeMs([&db] { search::BuildSearchIndex(db); });
        db.Connection().ExecuteUpdate("PRAGMA wal_checkpoint(TRUNCATE)");
        const auto after = std::filesystem::file_size(path);
        std::printf("Search index: built in %.0f ms; the file grew from %.1f MB to %.1f MB (+%.1f MB, %.0f%%)\n",
                    buildMs, before / 1048576.0, after / 1048576.0, (after - before) / 1048576.0,
                    100.0 * (after - before) / before);

        // Where the bytes go, when SQLite was built with its page statistics.
        try {
            db.ForEachRow("SELECT name, sum(pgsize) FROM dbstat WHERE name LIKE 'search%' GROUP BY name ORDER BY 2 DESC",
                          {}, [](const SqlRow& row) {
                              if (row.Int64(1) >= 1048576 / 10)
                                  std::printf("  %-34s %.1f MB\n", row.Text(0).utf8_string().c_str(),
                                              row.Int64(1) / 1048576.0);
                          });
        } catch (const StoreError&) {
        }

        ReportPlaces(db);
        ReportSuggestions(db);

        std::printf("\nSearches (%d runs of each query, the hit list read whole as the window shows it):\n", runs);
        bool allMet = true;
        for (const QueryKind& kind : QueryKinds()) {
            std::vector<double> times;
            double worst = 0;
            std::string worstQuery;
            size_t hits = 0;
            for (const char* query : kind.queries) {
                const wxString text = wxString::FromUTF8(query);
                hits += SearchAsTheWindowDoes(db, text); // warm-up, untimed
                for (int run = 0; run < runs; ++run) {
                    const double ms = TimeMs([&] { SearchAsTheWindowDoes(db, text); });
                    times.push_back(ms);
                    if (ms > worst) {
                        worst = ms;
                        worstQuery = query;
                    }
                }
            }
            const std::string label = std::string(kind.name) + " (" + std::to_string(kind.queries.size())
                + " queries)";
            Report(label.c_str(), Median(times), worst, searchGoalMs, true);
            std::printf("  %-34s slowest: \"%s\"; %.1f hits per query\n", "", worstQuery.c_str(),
                        static_cast<double>(hits) / kind.queries.size());
            std::vector<double> floorTimes;
            for (const char* query : kind.queries) {
                const wxString text = wxString::FromUTF8(query);
                BareLookup(db, kind.name, text); // warm-up, untimed
                for (int run = 0; run < runs; ++run)
                    floorTimes.push_back(TimeMs([&] { BareLookup(db, kind.name, text); }));
            }
            std::printf("  %-34s bare-lookup floor: median %.3f ms, worst %.3f ms\n", "", Median(floorTimes),
                        *std::max_element(floorTimes.begin(), floorTimes.end()));
            allMet = allMet && worst < searchGoalMs;
        }

        std::printf("\nCommon-word decks (%d builds each, ids read and handed to the study session):\n", runs);
        int common = 0;
        db.ForEachInt("SELECT count(*) FROM priority", [&common](int n) { common = n; });
        int words = 0;
        db.ForEachInt("SELECT count(*) FROM main", [&words](int n) { words = n; });
        std::printf("  %d of %d words carry a priority mark\n", common, words);
        struct DeckCase {
            const char* name;
            DeckDefinition definition;
            CommonWordChoice choice;
        };
        const DeckCase decks[] = {
            {"noun-only, as described", CategoryDeck("&n;", false), {false, false}},
            {"noun-only, common only", CategoryDeck("&n;", false), {true, false}},
            {"noun-only, by frequency", CategoryDeck("&n;", false), {false, true}},
            {"noun-only, common by frequency", CategoryDeck("&n;", false), {true, true}},
            {"n-all, common only, random", RatingFilterDeck(0, "&n;", true), {true, false}},
            {"n-all, common by frequency", RatingFilterDeck(0, "&n;", false), {true, true}},
            {"vs, common by frequency", CategoryDeck("&vs;", false), {true, true}},
        };
        StudySession session(db);
        for (const DeckCase& deck : decks) {
            std::vector<double> times;
            for (int run = 0; run < runs; ++run)
                times.push_back(TimeMs([&] {
                    session.SetDeck(WithCommonWords(deck.definition, deck.choice),
                                    LoadCommonDeckIds(db, deck.definition, deck.choice));
                }));
            const double worst = *std::max_element(times.begin(), times.end());
            Report(deck.name, Median(times), worst, deckBuildGoalMs, false);
            std::printf("  %-34s %d words\n", "", session.Size());
            allMet = allMet && Median(times) < deckBuildGoalMs;
        }
        std::printf("\nSearch and common-word goals: %s\n", allMet ? "met" : "NOT met");
        return 0;
    } catch (const StoreError& e) {
        std::cerr << "vokabo_search_bench: " << e.Message().utf8_string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vokabo_search_bench: " << e.what() << "\n";
    }
    return 1;
}
