// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_recall_undo_bench: what recall mode and undo cost on a full word
// database, for words at the first, middle and last place of the largest
// deck (the common nouns): a card's question (its reads and the question
// page, both directions), revealing it (the whole page from what was read),
// and undoing a rating and a deletion, with the work they add to rating and
// deleting (reading the rating before, keeping the word's rows).
//
//   vokabo_recall_undo_bench DICT.sqlite [Google Benchmark flags]
//
// The database is never written: the measurements run on a copy beside it.
#include "bench/WorkingCopies.h"

#include "deck/CardReading.h"
#include "deck/DeckLoad.h"
#include "deck/WordDeletion.h"
#include "kana/KanaTable.h"
#include "kana/Romaji.h"
#include "recall/QuestionPage.h"
#include "store/Statements.h"
#include "undo/UndoStack.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Setup {
    explicit Setup(const std::string& source) : copies(source)
    {
        db.Open(wxString::FromUTF8(copies.Indexed("undo")));
        FillKanaTable(kanaToRomaji);
    }
    WorkingCopies copies;
    WordDatabase db;
    KanaTable kanaToRomaji;
};

Setup* setup = nullptr;

void Register(const std::string& name, std::function<void(benchmark::State&)> body)
{
    benchmark::RegisterBenchmark(name.c_str(), std::move(body))
        ->Repetitions(7)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->Unit(benchmark::kMillisecond);
}

void RegisterAll(const std::vector<std::pair<std::string, Deck::WordId>>& words)
{
    WordDatabase& db = setup->db;
    for (const auto& [place, id] : words) {
        const int wordId = Deck::SignedId(id);
        for (const auto direction :
             {recall::RecallDirection::japaneseToEnglish, recall::RecallDirection::englishToJapanese}) {
            const std::string name =
                direction == recall::RecallDirection::japaneseToEnglish ? "japanese-english" : "english-japanese";
            Register("question/" + name + "/" + place, [&db, wordId, direction](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(recall::QuestionPageText(ReadCard(db, wordId).content, direction));
            });
        }
        Register("reveal/" + place, [&db, wordId](benchmark::State& state) {
            const CardData card = ReadCard(db, wordId);
            for (auto _ : state)
                benchmark::DoNotOptimize(
                    CardPageText(card.content, [](const wxString& reading, wxString& romaji) {
                        romaji = ToRomaji(reading, setup->kanaToRomaji);
                        return true;
                    }));
        });
        Register("rating-before/" + place, [&db, id](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(undo::RatingBefore(db, id));
        });
        Register("undo-rating/" + place, [&db, id](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                undo::UndoEntry entry;
                entry.wordId = id;
                entry.change = undo::RatingBefore(db, id);
                db.Execute(statements::RateWord(1, id));
                state.ResumeTiming();
                undo::TakeBack(db, entry);
            }
        });
        Register("snapshot/" + place, [&db, id](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(undo::SnapshotWord(db, id));
        });
        Register("undo-deletion/" + place, [&db, id](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                undo::UndoEntry entry;
                entry.wordId = id;
                entry.change = undo::DeletionChange{undo::SnapshotWord(db, id), {}};
                // The program's deletion, with its record in deleted_word.
                DeleteWord(db, id, 0);
                state.ResumeTiming();
                undo::TakeBack(db, entry);
            }
        });
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::cerr << "usage: vokabo_recall_undo_bench DICT.sqlite [benchmark flags]\n";
        return 2;
    }
    try {
        setup = new Setup(argv[1]);
        std::vector<Deck::WordId> nouns = LoadDeckIds(setup->db, CategoryDeck("&n;", false));
        if (nouns.empty()) {
            std::cerr << "the common-noun deck is empty: is this the full dictionary?\n";
            return 2;
        }
        std::cout << "common-noun deck: " << nouns.size() << " words\n";
        RegisterAll({{"first", nouns.front()}, {"middle", nouns[nouns.size() / 2]}, {"last", nouns.back()}});
    } catch (const std::exception& e) {
        std::cerr << "vokabo_recall_undo_bench: " << e.what() << "\n";
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete setup;
    return 0;
}
