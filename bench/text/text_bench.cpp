// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_text_bench: what "Study a text" and conjugated queries cost on a
// full word database: a 5,000-character text (bench/text/text_5000.txt,
// written for this benchmark) split by MeCab and mapped to the dictionary's
// words, and a fixed set of conjugated queries in kanji, kana and romaji
// searched as the search field searches them. For the same queries it also
// tells how often MeCab alone would have given the dictionary form, which is
// why queries go through the table of endings.
//
//   vokabo_text_bench DICT.sqlite [TEXT.txt] [--runs=N]
//
// The database is never written: everything runs on a copy made in a
// folder beside it and removed at the end.
#include "bench/Median.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"

#include "morphology/Analyser.h"
#include "search/SearchIndex.h"
#include "search/WordSearch.h"
#include "text/TextWords.h"

#include <wx/ffile.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::Ms;
using benchtiming::TimeMs;

constexpr double textGoalMs = 200;
constexpr double searchGoalMs = 30;
constexpr size_t textLength = 5000;

struct Timing {
    double median;
    double worst;
};

Timing Measure(int runs, const std::function<void()>& work)
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run)
        samples.push_back(TimeMs(work));
    return {Median(samples), *std::max_element(samples.begin(), samples.end())};
}

// The label padded to 40 columns as a terminal shows it: a kana or kanji
// takes two.
std::string Padded(const std::string& label)
{
    size_t columns = 0;
    for (const wxUniChar ch : wxString::FromUTF8(label))
        columns += ch.GetValue() >= 0x3000 ? 2 : 1;
    return label + std::string(columns < 40 ? 40 - columns : 0, ' ');
}

void Report(const std::string& what, Timing timing, double goalMs)
{
    std::printf("  %s median %7.2f ms   worst %7.2f ms   (goal: worst under %.0f ms: %s)\n", Padded(what).c_str(),
                timing.median, timing.worst, goalMs, timing.worst < goalMs ? "met" : "NOT met");
}

// A conjugated query and the written form of the word it comes from.
struct ConjugatedQuery {
    const char* query; // UTF-8
    const char* dictionaryForm;
};

const std::vector<ConjugatedQuery> conjugatedQueries = {
    {"食べた", "食べる"},           {"食べました", "食べる"},     {"たべました", "食べる"},
    {"tabemasu", "食べる"},         {"tabeta", "食べる"},         {"tabemashita", "食べる"},
    {"食べなかった", "食べる"},     {"遊んだ", "遊ぶ"},           {"あそびました", "遊ぶ"},
    {"asobimashita", "遊ぶ"},       {"高かった", "高い"},         {"たかかった", "高い"},
    {"takakatta", "高い"},          {"行った", "行く"},           {"いきます", "行く"},
    {"来た", "来る"},               {"きました", "来る"},         {"勉強した", "勉強"},
    {"読んでいます", "読む"},       {"よんでいませんでした", "読む"}, {"書かれた", "書く"},
    {"泳いで", "泳ぐ"},             {"待とう", "待つ"},           {"買わなかった", "買う"},
    {"見られる", "見る"},           {"話せば", "話す"},           {"kakimasen", "書く"},
    {"nomitai", "飲む"},            {"shimashita", "為る"},       {"よかった", "良い"},
};

bool HasMarkedHit(const std::vector<search::SearchHit>& hits, const wxString& form)
{
    return std::any_of(hits.begin(), hits.end(), [&form](const search::SearchHit& hit) {
        return !hit.conjugatedFrom.empty() && hit.writtenForm == form;
    });
}

// What MeCab makes of the query alone: the dictionary form of its first
// word, when the query is one word with endings.
wxString MecabDictionaryForm(const morphology::Analyser& analyser, const wxString& query)
{
    const std::vector<morphology::Token> tokens = analyser.Split(query);
    const auto word = std::find_if(tokens.begin(), tokens.end(), morphology::IsVocabulary);
    return word == tokens.end() ? wxString() : word->baseForm;
}

int RunsFrom(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            return std::max(1, std::atoi(argv[i] + 7));
    }
    return 11;
}

wxString TextPath(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0)
            return wxString::FromUTF8(argv[i]);
    }
    return VOKABO_BENCH_TEXT;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: vokabo_text_bench DICT.sqlite [TEXT.txt] [--runs=N]\n";
        return 2;
    }
    wxInitializer wx;
    const int runs = RunsFrom(argc, argv);
    try {
        wxString text;
        if (!wxFFile(TextPath(argc, argv)).ReadAll(&text, wxConvUTF8) || text.length() < textLength) {
            std::cerr << "the text must hold at least " << textLength << " characters\n";
            return 2;
        }
        text.Truncate(textLength);

        WorkingCopies copies(argv[1]);
        WordDatabase db;
        db.Open(wxString::FromUTF8(copies.Indexed("text")));
        db.EnsureFeatureTables();
        if (!search::SearchIndexIsReady(db))
            search::BuildSearchIndex(db);

        std::unique_ptr<morphology::Analyser> analyser;
        wxString why;
        const double openMs = TimeMs([&] { analyser = morphology::Analyser::Open(&why); });
        if (!analyser) {
            std::cerr << "MeCab is not available: " << why.utf8_string() << "\n";
            return 1;
        }

        std::printf("Study a text: %zu characters, %d runs (MeCab opened in %.1f ms, once per program)\n",
                    text.length(), runs, openMs);
        std::vector<morphology::Token> tokens;
        const Timing split = Measure(runs, [&] { tokens = analyser->Split(text); });
        text::TextWords words;
        const double firstMs = TimeMs([&] { words = text::WordsOfText(db, *analyser, text); });
        const Timing mapped = Measure(runs, [&] { words = text::WordsOfText(db, *analyser, text); });
        const auto vocabulary = std::count_if(tokens.begin(), tokens.end(), morphology::IsVocabulary);
        std::printf("  %zu tokens, %ld of them words to study: %zu distinct dictionary words, %zu forms not in the "
                    "dictionary\n",
                    tokens.size(), static_cast<long>(vocabulary), words.words.size(), words.notFound.size());
        Report("MeCab's split alone", split, textGoalMs);
        std::printf("  %-40s %7.2f ms\n", "split and mapped, first run", firstMs);
        Report("split and mapped (the dialog's work)", mapped, textGoalMs);

        std::printf("\nConjugated queries (%d runs each, the whole hit list as the window shows it):\n", runs);
        int foundByTable = 0;
        int foundByMecab = 0;
        int askedMecab = 0;
        for (const ConjugatedQuery& conjugated : conjugatedQueries) {
            const wxString query = wxString::FromUTF8(conjugated.query);
            const wxString expected = wxString::FromUTF8(conjugated.dictionaryForm);
            std::vector<search::SearchHit> hits;
            const Timing timing = Measure(runs, [&] { hits = search::FindWords(db, query); });
            const bool found = HasMarkedHit(hits, expected);
            foundByTable += found ? 1 : 0;
            Report(std::string(conjugated.query) + (found ? "" : " (dictionary form NOT found)"), timing,
                   searchGoalMs);
            // Romaji means nothing to MeCab; the kana and kanji queries are
            // compared by the dictionary form it gives (食べる for 食べた).
            if (query[0] >= 0x3000) {
                ++askedMecab;
                const wxString mecab = MecabDictionaryForm(*analyser, query);
                const bool same = mecab == expected ||
                                  std::any_of(hits.begin(), hits.end(), [&](const search::SearchHit& hit) {
                                      return hit.writtenForm == expected && hit.reading == mecab;
                                  });
                foundByMecab += same ? 1 : 0;
            }
        }
        std::printf("  the table of endings found the dictionary form of %d of %zu queries; MeCab alone gave it "
                    "for %d of the %d in kana or kanji (and none in romaji)\n",
                    foundByTable, conjugatedQueries.size(), foundByMecab, askedMecab);
    } catch (const StoreError& e) {
        std::cerr << "database fault: " << e.Message().utf8_string() << "\n";
        return 1;
    }
    return 0;
}
