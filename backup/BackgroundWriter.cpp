// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackgroundWriter.h"

namespace backup {

BackgroundWriter::~BackgroundWriter()
{
    // Destroying a std::thread that is still joinable ends the program. After Abandon nothing is
    // joinable, and this returns at once.
    Join();
}

void BackgroundWriter::Join()
{
    if (thread.joinable())
        thread.join();
}

bool BackgroundWriter::Start(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->running)
            return false;
        // Set before the thread exists, so that another Start is refused from here on.
        state->running = true;
    }
    // A finished job's thread stays joinable until joined, and assigning over it would end the
    // program.
    Join();
    thread = std::thread([shared = state, job = std::move(job)] {
        job();
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->running = false;
        shared->finished.notify_all();
    });
    return true;
}

bool BackgroundWriter::Running() const
{
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->running;
}

bool BackgroundWriter::WaitFor(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    if (!state->finished.wait_for(lock, limit, [this] { return !state->running; }))
        return false;
    lock.unlock();
    Join();
    return true;
}

void BackgroundWriter::Abandon()
{
    // running stays true until the detached job ends, so Start keeps refusing until then.
    if (thread.joinable())
        thread.detach();
}

} // namespace backup
