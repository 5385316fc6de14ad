// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_review_bench: what the deck "Due for review" costs on a full word
// database with 50,000 words under review: building the deck (the due words,
// most overdue first, then new words from the common-noun deck, the largest
// source), as the window builds it when the learner comes from that deck
// (its ids at hand) and at a start in the review deck (the source deck read
// first); a step through it with its card and the grade tool-tips; and a
// grade with the counts read again; and the statistics window's figures
// over a log of 500,000 reviews (ten a word over the last year).
//
//   vokabo_review_bench DICT.sqlite [Google Benchmark flags]
//
// The database is never written: the measurements run on a copy beside it.
#include "bench/StudyPaths.h"
#include "bench/WorkingCopies.h"

#include "review/GradeTips.h"
#include "review/ReviewDeck.h"
#include "review/Statistics.h"
#include "store/SchemaText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int wordsUnderReview = 50000;
constexpr int newWordsPerDay = 20;
constexpr int logReviewsPerWord = 10;

struct Setup {
    explicit Setup(const std::string& source) : copies(source)
    {
        db.Open(wxString::FromUTF8(copies.Indexed("review")));
    }
    WorkingCopies copies;
    WordDatabase db;
    CardReader card;
    std::time_t now = 0;
    Deck deck;
    int deckSize = 0;
};

Setup* setup = nullptr;

// Memory states for the first wordsUnderReview words, due from thirty days
// ago to thirty days ahead, so that about half are due; logReviewsPerWord log
// rows each (500,000 in all), 36 days apart over the last year, the last
// forty days ago, so that none of them counts as new today. The earlier
// grades vary, about one in four Again, so that retention has both kinds to
// count; elapsed_days is what RecordGrade would have logged.
int PutWordsUnderReview(WordDatabase& db, std::time_t now)
{
    std::vector<long long> ids;
    db.ForEachRow("SELECT id FROM main ORDER BY id LIMIT ?1", {static_cast<long long>(wordsUnderReview)},
                  [&ids](const SqlRow& row) { ids.push_back(row.Int64(0)); });
    // Also the feature indexes a file imported before them lacks.
    db.EnsureFeatureTables();
    WordDatabase::Transaction seeding(db);
    // Prepared once: half a million rows through Execute would re-prepare
    // each time.
    wxSQLite3Statement logRow = db.Connection().PrepareStatement(
        "INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES (?1, ?2, ?3, ?4)");
    const long long today = LocalDay(now);
    constexpr long long day = 24 * 60 * 60;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const long long due = StartOfLocalDay(today + static_cast<long long>(i % 61) - 30);
        const long long reviewed = static_cast<long long>(now) - 40 * day;
        db.Execute("INSERT INTO memory_state (main_id, stability, difficulty, due, last_review, reps, lapses) "
                   "VALUES (?1, 5.0, 5.0, ?2, ?3, ?4, 0)",
                   {ids[i], due, reviewed, static_cast<long long>(logReviewsPerWord)});
        long long before = 0;
        for (int k = logReviewsPerWord - 1; k >= 0; --k) {
            // A few hours' spread, so that the reviews fall on every hour.
            const long long at = reviewed - k * 36 * day - static_cast<long long>((i * 7 + k) % 12) * 60 * 60;
            const int grade = k == 0 ? 3 : 1 + static_cast<int>((i + static_cast<std::size_t>(k)) % 4);
            const double elapsed = before == 0 ? 0.0 : static_cast<double>(LocalDay(at) - LocalDay(before));
            logRow.Bind(1, static_cast<wxLongLong>(ids[i]));
            logRow.Bind(2, static_cast<wxLongLong>(at));
            logRow.Bind(3, grade);
            logRow.Bind(4, elapsed);
            logRow.ExecuteUpdate();
            logRow.Reset();
            before = at;
        }
    }
    seeding.Commit();
    return static_cast<int>(ids.size());
}

// The source deck, as the learner studied it before choosing the review deck.
const std::vector<Deck::WordId>& SourceDeck(WordDatabase& db)
{
    static const std::vector<Deck::WordId> ids = LoadDeckIds(db, CategoryDeck("&n;", false));
    return ids;
}

// The build as the window makes it when the deck is chosen coming from the
// source deck: the review deck from the ids the window holds.
review::ReviewDeck BuildAsTheWindowDoes(WordDatabase& db, std::time_t now)
{
    return review::BuildReviewDeck(db, now, newWordsPerDay, SourceDeck(db));
}

// At a start in the review deck: the source deck's ids read first.
review::ReviewDeck BuildAtStartUp(WordDatabase& db, std::time_t now)
{
    return review::BuildReviewDeck(db, now, newWordsPerDay, LoadDeckIds(db, CategoryDeck("&n;", false)));
}

// A step as the window makes it: the card read whole, the view counted, the
// page, and the rating buttons' tool-tips from the word's memory state.
wxString StepWithGradeTips(int position)
{
    WordDatabase& db = setup->db;
    const std::optional<Deck::WordId> id = setup->deck.At(position);
    if (!id)
        return wxString();
    const int wordId = Deck::SignedId(*id);
    const CardData card = setup->card.Read(db, wordId);
    wxString shown = setup->card.PageText(card) + CountWordView(db, wordId);
    // The setting is read as the window reads it; the tips are made as in
    // the review deck, where they always apply.
    benchmark::DoNotOptimize(review::RecallHidesAnswer(db));
    {
        for (const wxString& tip : review::GradeTips(db, *id, setup->now))
            shown += tip;
    }
    return shown;
}

void Register(const std::string& name, std::function<void(benchmark::State&)> body, int iterations = 0)
{
    auto* bench = benchmark::RegisterBenchmark(name.c_str(), std::move(body))
                      ->Repetitions(7)
                      ->ReportAggregatesOnly(true)
                      ->ComputeStatistics("max",
                                          [](const std::vector<double>& v) {
                                              return *std::max_element(v.begin(), v.end());
                                          })
                      ->Unit(benchmark::kMillisecond);
    if (iterations > 0)
        bench->Iterations(iterations);
}

void RegisterAll()
{
    WordDatabase& db = setup->db;
    Register("build/program", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(BuildAsTheWindowDoes(db, setup->now));
    });
    Register("build/at-start-up", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(BuildAtStartUp(db, setup->now));
    });
    Register("build/due-words-alone", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(review::DueWords(db, setup->now));
    });
    Register("build/source-deck-alone", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(LoadDeckIds(db, CategoryDeck("&n;", false)));
    });
    // Everything the statistics window shows, read at once as it opens.
    Register("statistics: all figures", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(review::ReadStatistics(db, setup->now));
    });
    // The same on a file whose feature tables predate the log's index by
    // grade, which reading never adds: one pass over the log instead. The
    // index is dropped and put back around the timed loop.
    Register("statistics: all figures, without the index",
             [&db](benchmark::State& state) {
                 db.Execute("DROP INDEX review_log_by_grade", {});
                 for (auto _ : state)
                     benchmark::DoNotOptimize(review::ReadStatistics(db, setup->now));
                 db.Connection().ExecuteUpdate(wxString::FromUTF8(featureTablesSchema));
             },
             5);
    // Its parts, to show where the time goes.
    Register("statistics/forecast", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(review::ReadForecast(db, setup->now));
    });
    Register("statistics/calendar", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(review::ReadReviewCalendar(db, setup->now));
    });
    Register("statistics/retention-365", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(review::ReadRetention(db, setup->now, 365));
    });
    Register("statistics/words-by-state", [&db](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(review::CountWordsByState(db));
    });
    Register("statistics/word-history", [&db](benchmark::State& state) {
        const Deck::WordId word = *setup->deck.At(0);
        for (auto _ : state)
            benchmark::DoNotOptimize(review::ReadWordHistory(db, word));
    });
    const int size = setup->deckSize;
    // Due words at the start, new words at the end.
    const std::pair<const char*, int> places[] = {{"first", 0}, {"middle", size / 2}, {"last", size - 1}};
    for (const auto& [place, position] : places) {
        const int at = position;
        Register(std::string("step/") + place, [at](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(StepWithGradeTips(at));
        });
        const Deck::WordId word = *setup->deck.At(at);
        Register(std::string("grade/") + place,
                 [&db, word](benchmark::State& state) {
                     for (auto _ : state) {
                         const std::optional<review::GradeRecord> record =
                             review::RecordGrade(db, word, review::gradeGood, setup->now);
                         benchmark::DoNotOptimize(review::CountReviews(db, setup->now, newWordsPerDay));
                         state.PauseTiming();
                         if (record)
                             review::UndoGrade(db, *record);
                         state.ResumeTiming();
                     }
                 },
                 50);
    }
}

std::string DatabaseArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--", 0) != 0)
            return argv[i];
    }
    const char* fromEnvironment = std::getenv("VOKABO_BENCH_DB");
    return fromEnvironment != nullptr ? fromEnvironment : "";
}

class Medians : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved log stays readable.
    Medians() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    double Of(const std::string& name) const
    {
        const auto found = medians.find(name);
        return found == medians.end() ? -1 : found->second;
    }

private:
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    const std::string source = DatabaseArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (source.empty()) {
        std::cerr << "usage: vokabo_review_bench DICT.sqlite [benchmark flags]  (or set VOKABO_BENCH_DB)\n";
        return 2;
    }
    try {
        setup = new Setup(source);
        setup->now = std::time(nullptr);
        const int seeded = PutWordsUnderReview(setup->db, setup->now);
        const review::ReviewDeck deck = BuildAsTheWindowDoes(setup->db, setup->now);
        setup->deckSize = static_cast<int>(deck.ids.size());
        setup->deck.Reset(deck.ids, false, 0);
        std::cout << "review deck: " << seeded << " words under review, " << deck.counts.due << " due, "
                  << deck.newWords << " new (limit " << newWordsPerDay << "), " << setup->deckSize << " cards\n";
        if (setup->deckSize == 0) {
            std::cerr << "the review deck is empty: is this the full dictionary?\n";
            return 2;
        }
        RegisterAll();
    } catch (const StoreError& e) {
        std::cerr << "vokabo_review_bench: " << e.what() << "\n";
        return 1;
    }
    Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);

    double stepWorst = 0;
    for (const char* place : {"first", "middle", "last"})
        stepWorst = std::max(stepWorst, medians.Of(std::string("step/") + place));
    const double build = medians.Of("build/program");
    const double statistics = medians.Of("statistics: all figures");
    std::cout << "\nReview deck with " << wordsUnderReview << " words under review (medians):"
              << "\n  build " << build << " ms, at a start in the review deck "
              << medians.Of("build/at-start-up") << " ms (due words alone " << medians.Of("build/due-words-alone")
              << " ms, source deck alone " << medians.Of("build/source-deck-alone") << " ms)"
              << "\n  step with its card and grade tool-tips, worst of first/middle/last " << stepWorst << " ms"
              << "\n  grade with the counts read again, middle " << medians.Of("grade/middle") << " ms"
              << "\n  statistics, all figures at once " << statistics << " ms, on a file without the log's index by grade "
              << medians.Of("statistics: all figures, without the index") << " ms (forecast "
              << medians.Of("statistics/forecast") << ", calendar " << medians.Of("statistics/calendar")
              << ", retention over 365 days " << medians.Of("statistics/retention-365") << ", words by state "
              << medians.Of("statistics/words-by-state") << ", one word's history "
              << medians.Of("statistics/word-history") << " ms)"
              << "\nGoals: review deck build under 100 ms: " << (build >= 0 && build < 100 ? "met" : "NOT met")
              << "\n       step with its card under 16 ms: " << (stepWorst >= 0 && stepWorst < 16 ? "met" : "NOT met")
              << "\n       statistics under 200 ms: " << (statistics >= 0 && statistics < 200 ? "met" : "NOT met")
              << "\n";
    benchmark::Shutdown();
    delete setup;
    return 0;
}
