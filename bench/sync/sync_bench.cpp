// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_sync_bench: what keeping two computers in step costs on a full word
// database: applying another computer's journal of 10,000 events (6,000
// grades of 2,000 words over two months, 3,000 ratings, 500 deletions and
// 500 undos of them), read from its file in the folder: from a computer with
// the same dictionary release (each word found by its id there, its texts
// checked), and from one with another release (every word found by its
// texts);
// reading the folder again with nothing new (what each change of the folder
// costs); and keeping one event of this computer (stored, appended, flushed
// to the disk).
//
//   vokabo_sync_bench DICT.sqlite [--runs=N]
//
// The database is never written: each run works on a fresh copy in a folder
// beside it, removed at the end.
#include "bench/Median.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"

#include "store/Clock.h"
#include "sync/Journal.h"
#include "sync/JournalFile.h"
#include "sync/Merge.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::Ms;
using benchtiming::TimeMs;

constexpr int eventCount = 10000;
constexpr int gradedWords = 2000;
constexpr int gradesPerWord = 3;
constexpr int ratedWords = 3000;
constexpr int deletedWords = 500;
constexpr double applyGoalMs = 2000;
const std::string otherDevice = "beefbeefbeefbeef";

int RunsFrom(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            return std::max(1, std::atoi(argv[i] + 7));
    return 3;
}

// The other computer's journal: its events for the first words of the file,
// keyed as that computer keys them; byContent: as a computer with another
// release would, whose ids say nothing here.
std::string WriteJournal(WordDatabase& db, const std::string& folder, bool byContent)
{
    std::vector<long long> ids;
    db.ForEachRow("SELECT id FROM main ORDER BY id LIMIT ?1",
                  {static_cast<long long>(gradedWords + ratedWords + deletedWords)},
                  [&ids](const SqlRow& row) { ids.push_back(row.Int64(0)); });
    const std::time_t start = ProgramClock().Now() - 60LL * 24 * 60 * 60;
    long long seq = 0;
    std::string text;
    const auto add = [&](synced::Event event, long long word) {
        event.id = {otherDevice, ++seq};
        event.word = *synced::KeyOfWord(db, word);
        if (byContent) {
            event.word.entry.reset();
            event.word.idThere.reset();
        }
        text += synced::FormatLine(event);
        return event;
    };
    std::size_t next = 0;
    for (int i = 0; i < gradedWords; ++i, ++next)
        for (int k = 0; k < gradesPerWord; ++k) {
            synced::Event grade;
            grade.at = start + (k * 20LL + i % 7) * 24 * 60 * 60 + i;
            grade.kind = synced::EventKind::grade;
            grade.value = 1 + (i + k) % 4;
            add(grade, ids[next]);
        }
    for (int i = 0; i < ratedWords; ++i, ++next) {
        synced::Event rating;
        rating.at = start + i;
        rating.value = 1 + i % 4;
        add(rating, ids[next]);
    }
    for (int i = 0; i < deletedWords; ++i, ++next) {
        synced::Event deletion;
        deletion.at = start + i;
        deletion.kind = synced::EventKind::deletion;
        const synced::Event kept = add(deletion, ids[next]);
        synced::Event undo;
        undo.at = start + i + 5;
        undo.kind = synced::EventKind::undo;
        undo.target = kept.id;
        add(undo, ids[next]);
    }
    const std::string path = folder + "/" + synced::JournalFileName(otherDevice);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct Figures {
    std::vector<double> apply, again, own;
    long long applied = 0;
    std::uintmax_t journalBytes = 0;
};

void Run(const std::string& source, bool byContent, Figures& figures)
{
    WorkingCopies copies(source);
    WordDatabase db;
    db.Open(wxString::FromUTF8(copies.Indexed("sync")));
    db.EnsureFeatureTables();
    const std::string folder = copies.Folder() + "/synced";
    std::filesystem::create_directory(folder);
    const std::string path = WriteJournal(db, folder, byContent);
    figures.journalBytes = std::filesystem::file_size(path);
    const std::string device = synced::DeviceId(db);
    figures.apply.push_back(TimeMs([&] { figures.applied = synced::ApplyFolder(db, folder, device).applied; }));
    figures.again.push_back(TimeMs([&] { synced::ApplyFolder(db, folder, device); }));
    // One grade of this computer kept: the event stored and its line
    // appended and flushed to the disk.
    synced::FolderJournal journal(folder, device);
    review::GradeRecord grade;
    grade.wordId = 1;
    grade.grade = 3;
    std::vector<long long> first;
    db.ForEachRow("SELECT id FROM main ORDER BY id DESC LIMIT 1", {}, [&](const SqlRow& row) {
        grade.wordId = static_cast<review::WordId>(row.Int64(0));
    });
    for (int i = 0; i < 20; ++i)
        figures.own.push_back(TimeMs([&] { journal.Graded(db, grade, false, ProgramClock().Now()); }));
}

void Print(const char* name, const Figures& figures)
{
    const double apply = Median(figures.apply);
    std::printf("%-36s %8.0f ms  (%lld events, journal %.1f MB; goal under %.0f ms: %s)\n", name, apply,
                figures.applied, figures.journalBytes / 1048576.0, applyGoalMs, apply < applyGoalMs ? "met" : "NOT met");
    std::printf("%-36s %8.2f ms\n", "  the folder read again, nothing new", Median(figures.again));
    std::printf("%-36s %8.2f ms\n", "  one event of this computer kept", Median(figures.own));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: vokabo_sync_bench DICT.sqlite [--runs=N]\n";
        return 2;
    }
    wxInitializer wx;
    const int runs = RunsFrom(argc, argv);
    try {
        Figures byEntry, byContent;
        for (int run = 0; run < runs; ++run) {
            Run(argv[1], false, byEntry);
            Run(argv[1], true, byContent);
        }
        std::printf("Applying another computer's journal of %d events (median of %d runs)\n", eventCount, runs);
        Print("the same dictionary release", byEntry);
        Print("another release: words by content", byContent);
    } catch (const StoreError& fault) {
        std::cerr << "vokabo_sync_bench: " << fault.Message().utf8_string() << "\n";
        return 1;
    }
    return 0;
}
