// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/WordPipe.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace dictimport {
namespace {

using Batch = std::vector<DictionaryWord>;

// Handing over a few hundred words at a time keeps the locking cheap;
// a bounded queue keeps the reader from running far ahead in memory.
constexpr std::size_t wordsPerBatch = 512;
constexpr std::size_t batchesQueued = 16;

struct WriterStopped {};

class BatchQueue {
public:
    // Blocks while the queue is full; throws WriterStopped once the writer
    // has given up.
    void Push(Batch batch)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return batches.size() < batchesQueued || writerStopped; });
        if (writerStopped)
            throw WriterStopped{};
        batches.push_back(std::move(batch));
        changed.notify_all();
    }

    void CloseReading(std::exception_ptr failure)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        readingDone = true;
        readFailure = failure;
        changed.notify_all();
    }

    void StopWriting()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        writerStopped = true;
        changed.notify_all();
    }

    // False once reading is done and every batch taken.
    bool Pop(Batch& batch)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !batches.empty() || readingDone; });
        if (batches.empty())
            return false;
        batch = std::move(batches.front());
        batches.pop_front();
        changed.notify_all();
        return true;
    }

    std::exception_ptr ReadFailure()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return readFailure;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> batches;
    bool readingDone = false;
    bool writerStopped = false;
    std::exception_ptr readFailure;
};

// The sink the reader sees. Ids are checked here, since the reader needs
// the answer before the word is written.
class QueueSink : public WordSink {
public:
    // Sized for the full dictionaries, to spare the rehashing.
    explicit QueueSink(BatchQueue& queue) : queue(queue) { ids.reserve(300000); }

    bool AddWord(DictionaryWord word) override
    {
        if (!ids.insert(word.id).second)
            return false;
        Add(std::move(word));
        return true;
    }

    void Flush()
    {
        if (!pending.empty())
            queue.Push(std::move(pending));
        pending = Batch();
    }

private:
    void Add(DictionaryWord word)
    {
        pending.push_back(std::move(word));
        if (pending.size() == wordsPerBatch)
            Flush();
    }

    BatchQueue& queue;
    Batch pending;
    std::unordered_set<long long> ids;
};

void Apply(Batch& batch, WordSink& target)
{
    for (DictionaryWord& word : batch)
        target.AddWord(std::move(word));
}

} // namespace

ReadSummary ReadOnSecondThread(const std::function<ReadSummary(WordSink&)>& read, WordSink& target)
{
    BatchQueue queue;
    ReadSummary summary;
    std::thread reader([&] {
        QueueSink sink(queue);
        std::exception_ptr failure;
        try {
            summary = read(sink);
        } catch (const WriterStopped&) {
            queue.CloseReading(nullptr);
            return;
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            sink.Flush();
        } catch (const WriterStopped&) {
        }
        queue.CloseReading(failure);
    });
    try {
        for (Batch batch; queue.Pop(batch);)
            Apply(batch, target);
    } catch (...) {
        queue.StopWriting();
        reader.join();
        throw;
    }
    reader.join();
    if (const std::exception_ptr failure = queue.ReadFailure())
        std::rethrow_exception(failure);
    return summary;
}

} // namespace dictimport
