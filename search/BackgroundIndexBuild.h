// SPDX-License-Identifier: GPL-3.0-or-later
// The search index of a writable word database built beside the window:
// on a thread of its own, with a connection of its own to the file, one
// step (SearchIndexBuild) a transaction, so that a write of the window
// waits for one short step at most.
#pragma once

#include "search/SearchIndex.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace search {

// What the build tells, from its own thread: the caller passes it on to
// its own (the window's CallAfter).
struct IndexBuildEvents {
    // After every step, the share done (0 to 1).
    std::function<void(double)> progress;
    // The index is complete.
    std::function<void()> finished;
    // The build failed (the file is locked, the disk is full): the learner's
    // text (StoreError::Message, UTF-8) and whether the file was locked.
    std::function<void(const std::string& message, bool locked)> failed;
};

class BackgroundIndexBuild {
public:
    // Starts the build of the file at path; events must be set.
    BackgroundIndexBuild(const wxString& path, IndexBuildEvents events,
                         int wordsPerStep = SearchIndexBuild::defaultWordsPerStep);
    // Stops the build after the step in hand and waits for the thread: the
    // index is left unfinished, which SearchIndexIsReady rejects.
    ~BackgroundIndexBuild();
    BackgroundIndexBuild(const BackgroundIndexBuild&) = delete;
    BackgroundIndexBuild& operator=(const BackgroundIndexBuild&) = delete;

private:
    void Run(const std::string& path, int wordsPerStep);

    const IndexBuildEvents events;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

} // namespace search
