// SPDX-License-Identifier: GPL-3.0-or-later
// One job at a time on a thread of its own, for the backups written while
// the learner studies: the window's thread never waits for one, but quit
// may, for a bounded time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace backup {

class BackgroundWriter {
public:
    BackgroundWriter() = default;
    // Waits for a running job.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Starts `job` unless one is running; false then. The job must hold
    // everything it uses by value: it may outlive its starter (Abandon).
    bool Start(std::function<void()> job);
    bool Running() const;
    // True when no job runs anymore within `limit`.
    bool WaitFor(std::chrono::milliseconds limit);
    // Lets a running job go on without waiting for it; the end of the
    // program stops it, and a backup stopped so leaves only its temporary
    // file (backup/BackupFile.h).
    void Abandon();

private:
    void Join();

    // Shared with the thread, which an abandoned job may keep after the
    // writer is gone.
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        bool running = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    std::thread thread;
};

} // namespace backup
