// SPDX-License-Identifier: GPL-3.0-or-later
// "Import dictionary…" on the full dictionary with a learner's work in it
// (20,000 words rated and viewed): the steps the window takes, each timed
// as the face runs them (backup/DictionaryUpdate.h):
//   - the copy of the open word database the importer reads (VACUUM INTO),
//     while the window waits (goal: under 2 s);
//   - the importer's run on the whole EDICT with --keep-progress from that
//     copy, with its progress lines (the learner watches it, Cancel at hand);
//   - the removal of the copy and of the file the update before left, with
//     the window open;
//   - putting the new file in place and the old one beside it (goal: under
//     100 ms, the window is closed meanwhile);
// and how many rated words came through.
//
//   vokabo_update_bench DICT.sqlite [DICTIONARY]
#include "backup/DictionaryUpdate.h"
#include "backup/Restore.h"
#include "bench/Median.h"
#include "bench/ReferenceWork.h"
#include "bench/Timing.h"
#include "bench/WorkingCopies.h"

#include <wx/filefn.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::Ms;
using benchtiming::TimeMs;

constexpr int learnerWords = 20000;
constexpr int runs = 3;
constexpr double copyGoalMs = 2000;
constexpr double swapGoalMs = 100;

long long RatedWords(const wxString& path)
{
    WordDatabase db;
    db.Open(path, WordDatabase::OpenMode::readOnly);
    long long count = 0;
    db.ForEachRow("SELECT count(*) FROM main WHERE frequency_id > 0", {},
                  [&](const SqlRow& row) { count = row.Int64(0); });
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DICT.sqlite [DICTIONARY]\n", argv[0]);
        return 2;
    }
    const std::string dictionary = argc > 2 ? argv[2] : backup::installedDictionary;
    WorkingCopies copies(argv[1]);
    const wxString database = wxString::FromUTF8(copies.Indexed("dict.sqlite"));
    {
        WordDatabase db;
        db.Open(database);
        db.Execute("UPDATE main SET frequency_id = 1 + id % 4, nbview = 1 + id % 9 WHERE id IN "
                   "(SELECT id FROM main ORDER BY id LIMIT ?1)",
                   {static_cast<long long>(learnerWords)});
    }
    const auto referenceStart = Clock::now();
    ReferenceWork();
    std::printf("reference work: %.0f ms\n", Ms(Clock::now() - referenceStart));
    const backup::UpdatePlan plan =
        backup::PlanDictionaryUpdate(wxString::FromUTF8(argv[0]), database, wxString::FromUTF8(dictionary));
    if (const wxString obstacle = backup::UpdateObstacle(plan); !obstacle.empty()) {
        std::printf("update: skipped (%s)\n", static_cast<const char*>(obstacle.utf8_str()));
        return 0;
    }
    std::vector<double> copyMs, importMs, removeMs, swapMs;
    long long carried = 0;
    const long long rated = RatedWords(database);
    for (int run = 0; run < runs; ++run) {
        {
            // The window's connection, open while the copy is taken.
            WordDatabase window;
            window.Open(database);
            copyMs.push_back(TimeMs([&] { backup::TakeSnapshot(window, plan); }));
        }
        backup::ImporterRun imported;
        std::vector<wxString> command;
        for (const wxString& word : backup::UpdateCommand(plan))
            command.push_back(word);
        importMs.push_back(TimeMs([&] { imported = backup::RunImporter(command); }));
        if (imported.exitStatus != 0) {
            std::printf("update failed: %s\n", imported.errors.c_str());
            return 1;
        }
        removeMs.push_back(TimeMs([&] { backup::RemoveBeforeSwap(plan); }));
        swapMs.push_back(TimeMs([&] { backup::PutUpdateInPlace(plan); }));
        carried = RatedWords(database);
    }
    const double copy = Median(copyMs), swap = Median(swapMs);
    std::printf("update from the window, median of %d runs on %s with %lld rated words:\n", runs, dictionary.c_str(),
                rated);
    std::printf("  copy for the importer (VACUUM INTO): %.0f ms (goal under %.0f ms: %s)\n", copy, copyGoalMs,
                copy < copyGoalMs ? "met" : "missed");
    std::printf("  importer with --keep-progress: %.0f ms\n", Median(importMs));
    std::printf("  the copy and the previous update's file removed: %.1f ms\n", Median(removeMs));
    std::printf("  new file in place, old one beside it: %.1f ms (goal under %.0f ms: %s)\n", swap, swapGoalMs,
                swap < swapGoalMs ? "met" : "missed");
    std::printf("  rated words after the update: %lld of %lld\n", carried, rated);
    return 0;
}
