// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_kanji_bench: what the kanji cost on a full word database:
// KANJIDIC2 read and its kanji tables written (what the import adds; goal
// under 1 s), a study step with the kanji lines below the card ("Next": the
// session's step, the card's page text and the kanji lines; goal under 16
// ms, one frame), and the common-noun deck narrowed to "Kanji up to grade
// 6" and to "level 3" (the deck's build and the narrowing; goal under
// 100 ms), the first narrowed deck from the words' kanji kept in the file
// (word_kanji_level) and their writing (what the import adds; goal under
// 0.2 s).
//
//   vokabo_kanji_bench DICT.sqlite [KANJIDIC2] [--runs=N]
//
// The database is never written: the work is done on a copy in a folder
// beside it, removed at the end.
#include "bench/Median.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"

#include "deck/CardPage.h"
#include "deck/CommonWords.h"
#include "deck/DeckLoad.h"
#include "deck/StudySession.h"
#include "kanji/KanjiDetails.h"
#include "kanji/KanjiLimit.h"
#include "kanji/KanjiLines.h"
#include "tools/import/KanjiTables.h"

#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using benchtiming::TimeMs;

constexpr double importGoalMs = 1000;
constexpr double stepGoalMs = 16;
constexpr double deckGoalMs = 100;
constexpr double keepGoalMs = 200;
constexpr int steps = 300;

int RunsFrom(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            return std::max(1, std::atoi(argv[i] + 7));
    return 5;
}

std::string KanjidicFrom(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) != 0)
            return argv[i];
    return "/usr/share/edict/kanjidic2.xml.gz";
}

const char* Verdict(double ms, double goal)
{
    return ms < goal ? "met" : "NOT met";
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (argc < 2) {
        std::cerr << "usage: vokabo_kanji_bench DICT.sqlite [KANJIDIC2] [--runs=N]\n";
        return 2;
    }
    const int runs = RunsFrom(argc, argv);
    const std::string kanjidic = KanjidicFrom(argc, argv);
    try {
        WorkingCopies copies(argv[1]);
        const std::string copy = copies.Indexed("kanji");
        {
            WordDatabase db;
            db.Open(wxString::FromUTF8(copy));
            db.EnsureFeatureTables();
        }

        // The import's part: the file read (gzip, libxml2's reader) and the
        // three tables written in one transaction.
        std::vector<double> importMs;
        dictimport::KanjiCounts counts;
        for (int run = 0; run < runs; ++run)
            importMs.push_back(TimeMs([&] {
                const dictimport::SqliteConnection db = dictimport::OpenSqlite(copy, SQLITE_OPEN_READWRITE);
                const std::vector<dictimport::KanjiEntry> kanji = dictimport::ReadKanjidic(kanjidic);
                dictimport::Exec(db.get(), "BEGIN");
                counts = dictimport::WriteKanjiTables(db.get(), kanji);
                dictimport::Exec(db.get(), "COMMIT");
            }));
        const double import = Median(importMs);
        std::printf("KANJIDIC2 read, kanji tables written  %8.1f ms  (%llu kanji, %llu meanings, %llu readings; "
                    "goal under %.0f ms: %s)\n",
                    import, static_cast<unsigned long long>(counts.characters),
                    static_cast<unsigned long long>(counts.meanings), static_cast<unsigned long long>(counts.readings),
                    importGoalMs, Verdict(import, importGoalMs));

        // The importer's last phase: the words' hardest kanji written to the
        // file (each run replaces the rows).
        std::vector<double> keepMs;
        {
            WordDatabase db;
            db.Open(wxString::FromUTF8(copy), WordDatabase::OpenMode::readWriteKeepingJournal);
            for (int run = 0; run < runs; ++run)
                keepMs.push_back(TimeMs([&] { kanji::WriteWordKanjiLevels(db); }));
        }
        const double keep = Median(keepMs);
        std::printf("The words' kanji kept (import phase)  %8.1f ms  (goal under %.0f ms: %s)\n", keep, keepGoalMs,
                    Verdict(keep, keepGoalMs));

        WordDatabase db;
        db.Open(wxString::FromUTF8(copy));
        const DeckDefinition nouns = CategoryDeck("&n;", false);

        // A step as the window makes it with "Show kanji" ticked.
        StudySession session(db);
        session.SetDeck(nouns, LoadCommonDeckIds(db, nouns, CommonWordChoice{}));
        std::vector<double> stepMs;
        std::size_t pageBytes = 0;
        for (int i = 0; i < steps; ++i)
            stepMs.push_back(TimeMs([&] {
                const StudyView view = session.Next();
                if (!view.card)
                    return;
                const wxString page =
                    CardPageText(view.card->content, nullptr) +
                    kanji::KanjiLinesHtml(kanji::KanjiOfForm(
                        db, view.card->content.writtenForms.empty() ? wxString() : view.card->content.writtenForms[0]));
                pageBytes += page.length();
            }));
        const double step = Median(stepMs);
        std::vector<double> sorted = stepMs;
        std::sort(sorted.begin(), sorted.end());
        // The 99th percentile: a shared machine's odd stall shows in the
        // slowest step, not in what the learner meets step after step.
        const double p99 = sorted[sorted.size() * 99 / 100];
        std::printf("Next with the kanji lines             %8.2f ms  (99th percentile of %d: %.2f ms, slowest %.2f ms; "
                    "goal under %.0f ms at the 99th percentile: %s)\n",
                    step, steps, p99, sorted.back(), stepGoalMs, Verdict(p99, stepGoalMs));

        // The noun deck narrowed, as mainApp::BuildDeck builds it.
        struct Narrowed {
            const char* name;
            kanji::KanjiLimit limit;
        };
        for (const Narrowed& narrowed : {Narrowed{"grade 6", {kanji::KanjiLimit::Kind::grade, 6}},
                                         Narrowed{"grade 2", {kanji::KanjiLimit::Kind::grade, 2}},
                                         Narrowed{"level 3", {kanji::KanjiLimit::Kind::level, 3}}}) {
            std::vector<double> deckMs, narrowMs;
            std::size_t before = 0, after = 0;
            for (int run = 0; run < runs; ++run)
                deckMs.push_back(TimeMs([&] {
                    std::vector<Deck::WordId> ids = LoadCommonDeckIds(db, nouns, CommonWordChoice{});
                    before = ids.size();
                    narrowMs.push_back(TimeMs([&] { ids = kanji::NarrowToLimit(db, std::move(ids), narrowed.limit); }));
                    after = ids.size();
                    session.SetDeck(nouns, std::move(ids));
                }));
            const double deck = Median(deckMs);
            std::printf("Noun deck, kanji up to %-8s       %8.1f ms  (the narrowing %.1f ms; %zu of %zu words; goal "
                        "under %.0f ms: %s)\n",
                        narrowed.name, deck, Median(narrowMs), after, before, deckGoalMs, Verdict(deck, deckGoalMs));
        }
        // Where the first narrowing's time goes: the words' kanji read (a
        // pass over every written form), and the bare pass over the forms'
        // ids beside it, which no reading of the forms can undercut.
        std::vector<double> readMs, passMs;
        for (int run = 0; run < runs; ++run) {
            readMs.push_back(TimeMs([&] { kanji::ReadHardestKanji(db); }));
            passMs.push_back(TimeMs([&] {
                long long sum = 0;
                db.ForEachRow("SELECT main_id FROM kanji ORDER BY rowid", {},
                              [&sum](const SqlRow& row) { sum += row.Int64(0); });
            }));
        }
        std::printf("The words' kanji read from the forms  %8.1f ms  (beside it: the forms' ids alone %.1f ms)\n",
                    Median(readMs), Median(passMs));
        // The same from the kept rows (what a file from this importer gives
        // the first narrowing), and the first noun deck narrowed with them
        // as a file from an older importer narrows it (from the forms).
        std::vector<double> keptReadMs, olderMs;
        for (int run = 0; run < runs; ++run) {
            keptReadMs.push_back(TimeMs([&] { kanji::ReadWordKanji(db); }));
            olderMs.push_back(TimeMs([&] {
                session.SetDeck(nouns, kanji::WordKanjiIndex(kanji::ReadHardestKanji(db))
                                           .Narrow(LoadCommonDeckIds(db, nouns, CommonWordChoice{}),
                                                   {kanji::KanjiLimit::Kind::grade, 6}));
            }));
        }
        std::printf("The words' kanji read from the file   %8.1f ms  (word_kanji_level, one row)\n",
                    Median(keptReadMs));
        std::printf("Noun deck, grade 6, an older file     %8.1f ms  (first build, the forms read; beside it)\n",
                    Median(olderMs));
        // As the window narrows every deck after its first: the words'
        // kanji kept (KanjiFace), the ids narrowed in memory.
        const kanji::WordKanjiIndex index(kanji::ReadHardestKanji(db));
        std::vector<double> keptMs;
        for (int run = 0; run < runs; ++run)
            keptMs.push_back(TimeMs([&] {
                session.SetDeck(nouns, index.Narrow(LoadCommonDeckIds(db, nouns, CommonWordChoice{}),
                                                    {kanji::KanjiLimit::Kind::grade, 6}));
            }));
        const double kept = Median(keptMs);
        std::printf("Noun deck, grade 6, the kanji kept    %8.1f ms  (every build after the first; goal under %.0f ms: "
                    "%s)\n",
                    kept, deckGoalMs, Verdict(kept, deckGoalMs));
        std::vector<double> plainMs;
        for (int run = 0; run < runs; ++run)
            plainMs.push_back(TimeMs([&] { session.SetDeck(nouns, LoadCommonDeckIds(db, nouns, CommonWordChoice{})); }));
        std::printf("Noun deck, no kanji limit (beside it)  %8.1f ms\n", Median(plainMs));
    } catch (const StoreError& e) {
        std::cerr << "vokabo_kanji_bench: " << e.Message().utf8_string() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vokabo_kanji_bench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
