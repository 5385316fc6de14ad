// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_bench: what each study action costs on a full word database, the
// program's way beside the baseline it replaced, for the largest decks and
// a small one, in both orders, at the first, middle and last position.
//
//   vokabo_bench DICT.sqlite [Google Benchmark flags]
//   VOKABO_BENCH_DB=DICT.sqlite vokabo_bench [flags]
//
// The database is never written: every measurement runs on copies made in
// a folder beside it and removed at the end.
#include "bench/MedianTable.h"
#include "bench/ReferenceWork.h"
#include "bench/StudyPaths.h"
#include "bench/WorkingCopies.h"

#include "deck/CommonWords.h"
#include "deck/DeckPosition.h"
#include "deck/DeckQueries.h"
#include "store/Statements.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Odd, so that the median over the repetitions is one of the measured times and not the mean of
// two. It applies to fixed iteration counts too: 20 iterations in Register make 7 x 20 = 140 timed
// runs of that benchmark.
constexpr int repetitions = 7;

// One deck to measure. The name is a key as well as a label: it goes into the benchmark names, the
// table rows and setup->decks, so it must be unique among the cases. The definition is a function
// and not a stored value because each order needs its own definition, with its own query.
struct DeckCase {
    std::string name;
    // The deck as the window defines it when it is picked.
    std::function<DeckDefinition(bool randomOrder)> definition;
    // The faster equivalent below applies to the noun-only form only.
    bool nounOnly = false;
};

// Built on the first call and kept until the program ends, so callers may hold references into it.
// An entry that leaves out the last field gets nounOnly = false. A deck added here also needs
// words in the database, as main stops with status 2 on an empty one.
const std::vector<DeckCase>& DeckCases()
{
    static const std::vector<DeckCase> cases = {
        {"noun-only", [](bool random) { return CategoryDeck("&n;", random); }, true},
        {"n-all", [](bool random) { return RatingFilterDeck(0, "&n;", random); }},
        {"vs", [](bool random) { return CategoryDeck("&vs;", random); }},
        {"v5k-s", [](bool random) { return CategoryDeck("&v5k-s;", random); }},
    };
    return cases;
}

struct OrderCase {
    std::string name;
    bool random;
};

// The names are keys into DeckData::decks. Ratings and deletions are measured in word order only
// and write "word" out as text, so renaming that entry means changing them too.
const OrderCase orders[] = {{"word", false}, {"random", true}};

struct PositionCase {
    std::string name;
    int position;
};

// For 5 words these are positions 0, 2 and 4; for a single word all three are 0. A size of 0 would
// give -1 as the last position, which is why main turns empty decks away before anything is
// registered.
std::vector<PositionCase> Positions(int size)
{
    return {{"first", 0}, {"middle", size / 2}, {"last", size - 1}};
}

// The noun-only deck from plain index range reads, the words that carry any
// other code struck out here by a bitmap of their ids. Keeps duplicates as
// the query does, in word order. The two ranges are read one by one: read
// as one "OR", SQLite would also collect their rowids to drop duplicates
// that cannot occur.
std::vector<Deck::WordId> NounOnlyByBitmap(WordDatabase& db)
{
    std::vector<Deck::WordId> nouns =
        programpath::ReadIds(db, "SELECT main_id FROM category WHERE category = '&n;' ORDER BY main_id");
    // Indexed directly by word id and grown as ids turn up, so its length is the largest id seen
    // with another code, plus one. Ids are taken to be non-negative.
    std::vector<bool> hasOther;
    // Together the two ranges cover every code except '&n;' itself.
    for (const char* range : {"SELECT main_id FROM category WHERE category < '&n;'",
                              "SELECT main_id FROM category WHERE category > '&n;'"}) {
        db.ForEachInt(range, [&hasOther](int id) {
            const auto at = static_cast<std::size_t>(id);
            if (at >= hasOther.size())
                hasOther.resize(at + 1);
            hasOther[at] = true;
        });
    }
    // An id beyond the end of the bitmap has no other code, so the length test comes first and
    // keeps it. With the rows (1, &n;), (2, &n;), (2, &vs;) and (3, &n;) the bitmap has length 3
    // with only entry 2 set: word 2 is struck out, word 3 passes on the length test, and 1 and 3
    // remain.
    nouns.erase(std::remove_if(nouns.begin(), nouns.end(),
                               [&hasOther](Deck::WordId id) { return id < hasOther.size() && hasOther[id]; }),
                nouns.end());
    return nouns;
}

// What main prepares for one deck before any benchmark is registered. The benchmarks keep plain
// pointers to the ids and the sessions, so neither may be replaced or rebuilt elsewhere while they
// can still run. size repeats the length of wordOrderIds as an int for the position arithmetic.
struct DeckData {
    std::vector<Deck::WordId> wordOrderIds;
    // Built as the program builds them, once, for the step benchmarks.
    std::map<std::string, std::unique_ptr<StudySession>> decks;
    int size = 0;
};

// The order of the members matters, since they are destroyed from the last to the first: the
// sessions in decks go before the databases they were built on, and copies goes last, so that its
// folder is removed only after the connections to the files in it are closed.
struct BenchSetup {
    explicit BenchSetup(const std::string& source) : copies(source) {}

    WorkingCopies copies;
    // As the program opens it: indexes, WAL, synchronous=FULL.
    WordDatabase program;
    // The same file layout under the rollback journal.
    WordDatabase indexedRollback;
    // The plain tables, no index beyond main's rowid, rollback journal.
    WordDatabase withoutIndexes;
    CardReader card;
    std::map<std::string, DeckData> decks;
};

// Global because the registered lambdas reach the databases through it when they run, long after
// the function that registered them has returned. It must be set before the first RegisterSteps,
// RegisterCards or RegisterRatingsAndDeletions call, which read it at once, and outlive the last
// benchmark.
BenchSetup* setup = nullptr;

// The journal is switched after Open, on the connection that Open has set up the program's way;
// the other order would have no connection to work on. Setting temp_store to DEFAULT hands the
// choice of where temporary tables and sorts live back to the SQLite build.
void OpenWithRollbackJournal(WordDatabase& db, const std::string& path)
{
    db.Open(wxString::FromUTF8(path));
    UseJournal(db.Connection(), "DELETE");
    db.Connection().ExecuteQuery("PRAGMA temp_store = DEFAULT").NextRow();
}

// Seconds per repetition, so the default of 0.05 means roughly 0.35 s of timed work over seven
// repetitions. Text in the variable that is not a number reads as 0, as atof does.
double MinTime()
{
    const char* value = std::getenv("VOKABO_BENCH_MIN_TIME");
    return value != nullptr ? std::atof(value) : 0.05;
}

// iterations > 0 fixes the count per repetition instead of running for
// MinTime(): for benchmarks with untimed work between iterations, which
// would otherwise run for far longer than they measure.
void Register(const std::string& name, std::function<void(benchmark::State&)> body, int iterations = 0)
{
    // The body is captured by value because the benchmark runs after Register has returned. An
    // exception is turned into an error of this one benchmark, so that the others still run;
    // wxSQLite3Exception needs a handler of its own because it does not derive from
    // std::exception.
    auto* bench = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
        try {
            body(state);
        } catch (const StoreError& e) {
            state.SkipWithError(e.what());
        } catch (const wxSQLite3Exception& e) {
            state.SkipWithError(e.GetMessage().utf8_string().c_str());
        }
    });
    // Only the aggregates, among them the median, reach the reporter; the single repetitions are
    // left out.
    bench->Unit(benchmark::kMillisecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);
    // Google Benchmark does not accept a fixed iteration count and a minimum time on the same
    // benchmark, hence one or the other.
    if (iterations > 0)
        bench->Iterations(iterations);
    else
        bench->MinTime(MinTime());
}

// The name of a table row, for example "vs/random/middle". It is made from the same three parts
// that the benchmarks of that row pass to BenchName, with "-" where a part does not apply.
std::string Key(const std::string& deck, const std::string& order, const std::string& position)
{
    return deck + "/" + order + "/" + position;
}

// Registers each way of building a deck, for every deck and order, and notes the rows that the
// tables will print. Nothing is timed yet. The lambdas copy the definition and the query, since
// these locals are gone by the time they run.
void RegisterBuilds(std::vector<std::string>& buildRows, std::vector<std::string>& candidateRows)
{
    for (const DeckCase& deckCase : DeckCases()) {
        for (const OrderCase& order : orders) {
            const DeckDefinition definition = deckCase.definition(order.random);
            const wxString query = definition.query;
            buildRows.push_back(Key(deckCase.name, order.name, "-"));
            Register(BenchName("build", deckCase.name, order.name, "-", "program"), [=](benchmark::State& state) {
                // Made outside the timed loop, so that only the build is measured. Every iteration
                // builds into the same session again, so from the second one on a deck is replaced
                // and not filled for the first time.
                StudySession session(setup->program);
                for (auto _ : state) {
                    programpath::Build(session, definition);
                    benchmark::DoNotOptimize(session.Size());
                }
            });
            Register(BenchName("build", deckCase.name, order.name, "-", "query-once"), [=](benchmark::State& state) {
                StudySession session(setup->program);
                for (auto _ : state) {
                    programpath::BuildFromDeckQuery(session, definition);
                    benchmark::DoNotOptimize(session.Size());
                }
            });
            // "By frequency": the same deck in the order of word_rank, as
            // mainApp builds it with that box ticked.
            Register(BenchName("build", deckCase.name, order.name, "-", "by-frequency"),
                     [=](benchmark::State& state) {
                         StudySession session(setup->program);
                         CommonWordChoice byFrequency;
                         byFrequency.frequencyOrder = true;
                         for (auto _ : state) {
                             // Both the changed definition and the load of the ids are inside the
                             // loop, so the time covers the whole build in this order.
                             session.SetDeck(WithCommonWords(definition, byFrequency),
                                             LoadCommonDeckIds(setup->program, definition, byFrequency));
                             benchmark::DoNotOptimize(session.Size());
                         }
                     });
            Register(BenchName("build", deckCase.name, order.name, "-", "count"), [=](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(baseline::Build(setup->program, query));
            });
            Register(BenchName("build", deckCase.name, order.name, "-", "count-noindex"),
                     [=](benchmark::State& state) {
                         for (auto _ : state)
                             benchmark::DoNotOptimize(baseline::Build(setup->withoutIndexes, query));
                     });

            // A faster way to the same deck.
            if (deckCase.nounOnly) {
                // Only the bitmap build is registered under "candidates". The program's time for
                // the same row comes from the "build" benchmarks above.
                candidateRows.push_back(Key(deckCase.name, order.name, "-"));
                Register(BenchName("candidates", deckCase.name, order.name, "-", "bitmap"),
                         [=](benchmark::State& state) {
                             Deck deck;
                             for (auto _ : state) {
                                 deck.Reset(NounOnlyByBitmap(setup->program), order.random, 0);
                                 benchmark::DoNotOptimize(deck.Size());
                             }
                         });
            }
        }
    }
}

// Registers Next and Previous onto the first, middle and last position of every deck and order,
// each in three ways: from the ids the session holds, and by running the deck query for the card
// with and without indexes.
void RegisterSteps(std::vector<std::string>& stepRows)
{
    for (const DeckCase& deckCase : DeckCases()) {
        DeckData& data = setup->decks[deckCase.name];
        for (const OrderCase& order : orders) {
            const wxString query = deckCase.definition(order.random).query;
            for (const PositionCase& at : Positions(data.size)) {
                stepRows.push_back(Key(deckCase.name, order.name, at.name));
                const int size = data.size;
                const int target = at.position;
                // A Next step lands on target from the position before it
                // (from the last for the first), a Previous step from the
                // one after it (from the first for the last).
                const int beforeNext = PreviousPosition(target, size);
                // With 5 words and target 0, Next starts from position 4 and Previous from
                // position 1, so both steps end on the same card and their times can be compared.
                const int afterPrevious = NextPosition(target, size);
                // A plain pointer into setup->decks. It stays good because the session is held by
                // a unique_ptr there and setup is deleted only after the last run.
                StudySession* session = data.decks[order.name].get();
                for (const bool next : {true, false}) {
                    const std::string measure = next ? "next" : "previous";
                    const int from = next ? beforeNext : afterPrevious;
                    // Undoes the choice of from, so move(from) is the target again:
                    // NextPosition(4, 5) and PreviousPosition(1, 5) both give 0. As from never
                    // changes, every iteration repeats the same step and does not wander through
                    // the deck.
                    auto move = [next, size](int position) {
                        return next ? NextPosition(position, size) : PreviousPosition(position, size);
                    };
                    Register(BenchName(measure, deckCase.name, order.name, at.name, "program"),
                             [=](benchmark::State& state) {
                                 for (auto _ : state)
                                     benchmark::DoNotOptimize(
                                         programpath::StepTo(*session, setup->card, move(from)));
                             });
                    Register(BenchName(measure, deckCase.name, order.name, at.name, "per-card-query"),
                             [=](benchmark::State& state) {
                                 for (auto _ : state)
                                     benchmark::DoNotOptimize(
                                         baseline::StepTo(setup->program, setup->card, query, move(from)));
                             });
                    Register(BenchName(measure, deckCase.name, order.name, at.name, "per-card-query-noindex"),
                             [=](benchmark::State& state) {
                                 for (auto _ : state)
                                     benchmark::DoNotOptimize(
                                         baseline::StepTo(setup->withoutIndexes, setup->card, query, move(from)));
                             });
                }
            }
        }
    }
}

void RegisterCards(std::vector<std::string>& cardRows)
{
    for (const DeckCase& deckCase : DeckCases()) {
        DeckData& data = setup->decks[deckCase.name];
        for (const OrderCase& order : orders) {
            for (const PositionCase& at : Positions(data.size)) {
                cardRows.push_back(Key(deckCase.name, order.name, at.name));
                StudySession* session = data.decks[order.name].get();
                const int target = at.position;
                // Both variants take the word id from the same session, so they read the same card
                // and differ only in the database. The lookup of the id is inside the timed loop,
                // but it is a single array read beside the page's queries.
                for (const bool indexed : {true, false}) {
                    Register(BenchName("card", deckCase.name, order.name, at.name, indexed ? "program" : "noindex"),
                             [=](benchmark::State& state) {
                                 WordDatabase& db = indexed ? setup->program : setup->withoutIndexes;
                                 for (auto _ : state) {
                                     const int wordId = static_cast<int>(
                                         session->CurrentDeck().Ids()[static_cast<std::size_t>(target)]);
                                     benchmark::DoNotOptimize(setup->card.Page(db, wordId));
                                 }
                             });
                }
            }
        }
    }
}

// Registers the two actions that write. They share one list of rows, which both tables use later.
// The stores are pointers into setup, so all three databases must be open by the time these
// benchmarks run.
void RegisterRatingsAndDeletions(std::vector<std::string>& changeRows)
{
    struct Store {
        const char* variant;
        WordDatabase* db;
    };
    const Store ratingStores[] = {
        {"program", &setup->program}, {"rollback", &setup->indexedRollback}, {"noindex", &setup->withoutIndexes}};
    for (const DeckCase& deckCase : DeckCases()) {
        DeckData& data = setup->decks[deckCase.name];
        for (const PositionCase& at : Positions(data.size)) {
            changeRows.push_back(Key(deckCase.name, "word", at.name));
            const Deck::WordId wordId = data.wordOrderIds[static_cast<std::size_t>(at.position)];
            for (const Store& store : ratingStores) {
                WordDatabase* db = store.db;
                Register(BenchName("rating", deckCase.name, "word", at.name, store.variant),
                         [=](benchmark::State& state) {
                             StudySession session(*db);
                             // A deck of just this word is enough, since a rating concerns only
                             // the card shown. It is set up before the loop and so is not timed.
                             session.SetDeck(StudyMode::searchResults, {wordId});
                             session.ShowWordAt(wordId, 0, CountView::no);
                             int rating = 0;
                             for (auto _ : state) {
                                 // Runs 1, 2, 3, 4, 1 and so on, so that two iterations in a row
                                 // never write the same rating.
                                 rating = rating % 4 + 1;
                                 programpath::Rate(session, rating);
                             }
                         });
            }

            // The word is put back after every timed deletion, untimed, so
            // that each iteration deletes the same rows.
            struct Deletion {
                const char* variant;
                WordDatabase* db;
                bool oneTransaction;
                int iterations;
            };
            // The first four combine the two journals with the two ways of deleting, so that the
            // gain from the single transaction can be told from the gain from WAL. The last has
            // few iterations because, without indexes, finding a word's rows outside main means
            // reading whole tables, in the deletion and in putting the word back.
            const Deletion deletions[] = {
                {"program", &setup->program, true, 20},
                {"commits-rollback", &setup->indexedRollback, false, 20},
                {"commits-wal", &setup->program, false, 20},
                {"transaction-rollback", &setup->indexedRollback, true, 20},
                {"commits-noindex", &setup->withoutIndexes, false, 2},
            };
            // A pointer, so that the lambdas do not each copy the whole deck.
            const std::vector<Deck::WordId>* ids = &data.wordOrderIds;
            const int position = at.position;
            for (const Deletion& deletion : deletions) {
                Register(BenchName("deletion", deckCase.name, "word", at.name, deletion.variant),
                         [=](benchmark::State& state) {
                             WordDatabase& db = *deletion.db;
                             // Must be taken before the first deletion, while the word's rows are
                             // still there. It lives as long as the loop and serves every Restore.
                             const SavedWord saved(db.Connection(), Deck::SignedId(wordId));
                             // Untimed: an older copy gets its deletion record table once.
                             db.EnsureFeatureTables();
                             StudySession session(db);
                             // Puts the session on the word again, in the full deck and at its
                             // real position, so that the deletion also pays for a deck of that
                             // size.
                             const auto showWord = [&] {
                                 session.SetDeck(StudyMode::searchResults, *ids);
                                 session.ShowWordAt(wordId, position, CountView::no);
                             };
                             showWord();
                             for (auto _ : state) {
                                 if (deletion.oneTransaction)
                                     programpath::Delete(session);
                                 else
                                     baseline::Delete(db, wordId);
                                 // Everything up to ResumeTiming prepares the next iteration. The
                                 // deletion record has to go as well as the rows coming back, or
                                 // the next deletion would start from a different state. The
                                 // session is reset only for the program's way, which deletes
                                 // through it; baseline::Delete is given the database and the id
                                 // and leaves the session alone.
                                 state.PauseTiming();
                                 saved.Restore(db.Connection());
                                 db.Execute("DELETE FROM deleted_word WHERE main_id = ?1",
                                            {static_cast<long long>(Deck::SignedId(wordId))});
                                 if (deletion.oneTransaction)
                                     showWord();
                                 state.ResumeTiming();
                             }
                         },
                         deletion.iterations);
            }
        }
    }
}

// Takes copies, because sorting must not disturb the caller's lists. Duplicates count: {3, 1, 1}
// and {1, 3, 1} are the same in any order, but {1, 3} and {1, 1, 3} are not.
bool SameIds(std::vector<Deck::WordId> a, std::vector<Deck::WordId> b, bool anyOrder)
{
    if (anyOrder) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
    }
    return a == b;
}

// A faster build is only worth having if it gives the same deck: the rows
// of the deck query, in its order for word order, as a multiset for random
// order (whose stored order is never used).
void CheckSameDecks(std::ostream& out)
{
    // A difference is only printed as "NO" and does not stop the run, so these lines need reading
    // before the times are compared.
    for (const DeckCase& deckCase : DeckCases()) {
        const std::vector<Deck::WordId>& expected = setup->decks[deckCase.name].wordOrderIds;
        for (const OrderCase& order : orders) {
            const DeckDefinition definition = deckCase.definition(order.random);
            const bool same = SameIds(LoadDeckIds(setup->program, definition),
                                      programpath::ReadIds(setup->program, definition.query), order.random);
            out << "same ids, " << deckCase.name << "/" << order.name
                << ": the program's build vs the deck query: " << (same ? "yes" : "NO") << "\n";
        }
        if (deckCase.nounOnly)
            out << "same ids, " << deckCase.name << ": range reads and a bitmap vs the deck query: "
                << (SameIds(NounOnlyByBitmap(setup->program), expected, false) ? "yes" : "NO") << "\n";
    }
}

// Takes the first argument that does not begin with "--" as the database and closes the gap it
// leaves, so that Google Benchmark sees only flags. From "vokabo_bench --a d.sqlite --b" it
// returns d.sqlite and leaves "vokabo_bench --a --b" with argc 3. Flags must therefore be written
// as --name=value: in "--name value" the value would be taken for the path. The environment
// variable counts only when no path was given.
std::string DatabaseArgument(int& argc, char** argv)
{
    std::string path;
    // Starts at 1 to keep the program name. It never runs ahead of i, so no argument is
    // overwritten before it has been read.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (path.empty() && std::strncmp(argv[i], "--", 2) != 0)
            path = argv[i];
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (path.empty() && std::getenv("VOKABO_BENCH_DB") != nullptr)
        path = std::getenv("VOKABO_BENCH_DB");
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string source = DatabaseArgument(argc, argv);
    if (source.empty()) {
        std::cerr << "usage: vokabo_bench DICT.sqlite [benchmark flags]  (or set VOKABO_BENCH_DB)\n";
        return 2;
    }
    // Repetitions interleaved at random: a burst of load from elsewhere on
    // the machine then spreads over many benchmarks instead of shifting
    // every repetition of one. A flag given on the command line still wins.
    std::vector<char*> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    // Placed right after the program name and before the user's flags, because the last flag of a
    // name is the one that holds.
    arguments.insert(arguments.begin() + 1, interleave);
    // Counted before the closing null pointer is added, as argc does not include it.
    int argumentCount = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&argumentCount, arguments.data());
    // Also catches a second plain argument, which DatabaseArgument leaves in place. It stands
    // before the database is copied, so a mistyped flag costs no waiting.
    if (benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data()))
        return 2;

    std::vector<std::string> buildRows, candidateRows, stepRows, cardRows, changeRows;
    try {
        // From here to the registrations the order is fixed: the copies are made, the databases
        // opened on them, the decks filled, and only then can the Register functions read the
        // sizes and ids.
        setup = new BenchSetup(source);
        setup->program.Open(wxString::FromUTF8(setup->copies.Indexed("program")));
        OpenWithRollbackJournal(setup->indexedRollback, setup->copies.Indexed("rollback"));
        OpenWithRollbackJournal(setup->withoutIndexes, setup->copies.WithoutIndexes("noindex"));

        int words = 0;
        setup->program.ForEachInt("SELECT count(*) FROM main", [&words](int n) { words = n; });
        std::cout << "word database: " << source << " (" << words << " words), SQLite " << sqlite3_libversion()
                  << "\nworking copies in " << setup->copies.Folder() << "\n";
        for (const DeckCase& deckCase : DeckCases()) {
            DeckData& data = setup->decks[deckCase.name];
            data.wordOrderIds = programpath::ReadIds(setup->program, deckCase.definition(false).query);
            data.size = static_cast<int>(data.wordOrderIds.size());
            for (const OrderCase& order : orders) {
                auto& session = data.decks[order.name];
                session = std::make_unique<StudySession>(setup->program);
                programpath::Build(*session, deckCase.definition(order.random));
            }
            std::cout << "deck " << deckCase.name << ": " << data.size << " words\n";
            // The positions are worked out from the size and used as indexes into the ids, so at
            // least one word is needed.
            if (data.size == 0) {
                std::cerr << "the deck " << deckCase.name << " is empty: is this the full dictionary?\n";
                return 2;
            }
        }
        CheckSameDecks(std::cout);
        Register(BenchName("reference", "-", "-", "-", "sort"), [](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(ReferenceWork());
        });
        RegisterBuilds(buildRows, candidateRows);
        RegisterSteps(stepRows);
        RegisterCards(cardRows);
        RegisterRatingsAndDeletions(changeRows);
    } catch (const std::exception& e) {
        std::cerr << "vokabo_bench: " << e.what() << "\n";
        return 1;
    } catch (const wxSQLite3Exception& e) {
        std::cerr << "vokabo_bench: " << e.GetMessage().utf8_string() << "\n";
        return 1;
    }

    MedianCollector medians;
    // Runs what was registered, with the collector as the reporter; the tables below are then
    // printed from what it gathered.
    benchmark::RunSpecifiedBenchmarks(&medians);

    std::ostream& out = std::cout;
    const double buildWorst = PrintTable(
        out, medians,
        {"build",
         "Deck build (count = the count statement alone; query once = the deck query itself read into the deck)",
         "program",
         {{"count", "count"},
          {"program", "program"},
          {"by-frequency", "by frequency"},
          {"query-once", "query once"},
          {"count-noindex", "count, no indexes"}},
         100},
        buildRows);
    // The program's column names the measure "build", since that variant is not registered under
    // "candidates".
    PrintTable(out, medians,
               {"candidates", "Noun-only deck build: other codes struck out by a bitmap (same ids, checked above)",
                "program", {{"program", "program", "build"}, {"bitmap", "bitmap"}}, 0},
               candidateRows);
    // Stays negative unless a table gives a time. The goals below ask for a value of at least 0,
    // so that steps without a measurement are not reported as met.
    double stepWorst = -1;
    for (const char* measure : {"next", "previous"}) {
        // Compared as std::string, because comparing two const char* would compare addresses and
        // not text.
        const std::string title = std::string(measure == std::string("next") ? "Next" : "Previous")
            + " step with its card page: the program takes the id from the deck (per-card query = the deck "
              "query with LIMIT 1 OFFSET)";
        stepWorst = std::max(
            stepWorst, PrintTable(out, medians,
                                  {measure,
                                   title,
                                   "program",
                                   {{"per-card-query", "per-card query"},
                                    {"program", "program"},
                                    {"per-card-query-noindex", "per-card query, no indexes"}},
                                   16},
                                  stepRows));
    }
    PrintTable(out, medians,
               {"card", "RenderCard's reads and page text (same statements; no indexes vs the program's schema)",
                "program", {{"noindex", "no indexes"}, {"program", "program"}}, 16},
               cardRows);
    PrintTable(out, medians,
               {"rating", "Rating (rollback = rollback journal with full sync; program = WAL with full sync)",
                "program", {{"rollback", "rollback"}, {"program", "program"}, {"noindex", "rollback, no indexes"}},
                0},
               changeRows);
    PrintTable(out, medians,
               {"deletion",
                "Deletion (commits = five statements committed one by one; program = one transaction in WAL)",
                "program",
                {{"commits-rollback", "commits, rollback"},
                 {"program", "program"},
                 {"commits-wal", "commits, WAL"},
                 {"transaction-rollback", "transaction, rollback"},
                 {"commits-noindex", "commits, rollback, no indexes"}},
                0},
               changeRows);

    out << "\nreference work (sorting a million numbers; shows how fast the shared machine was): "
        << medians.MedianMs(BenchName("reference", "-", "-", "-", "sort")) << " ms\n";
    out << "\nGoals: every Next/Previous step with its card page under 16 ms: "
        << (stepWorst >= 0 && stepWorst < 16 ? "met" : "NOT met") << " (worst median " << stepWorst << " ms)"
        << "\n       every deck build under 100 ms: "
        << (buildWorst >= 0 && buildWorst < 100 ? "met" : "NOT met") << " (worst median " << buildWorst << " ms)"
        << "\n       start-up to the first card: see vokabo_startup_bench\n";

    benchmark::Shutdown();
    // After the last run, since the registered lambdas hold pointers into setup. This closes the
    // databases and removes the folder with the copies.
    delete setup;
    return 0;
}
