// SPDX-License-Identifier: GPL-3.0-or-later
// Handing words from the reading thread to the writing one: nothing lost,
// nothing reordered, and a failure on either side ends both.
#include "tools/import/WordPipe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dictimport {
namespace {

// Records what arrives; fails on the word with id `failAt`, if any.
class RecordingSink : public WordSink {
public:
    explicit RecordingSink(long long failAt = 0) : failAt(failAt) { }

    bool AddWord(DictionaryWord word) override
    {
        if (word.id == failAt)
            throw std::runtime_error("disk full");
        log.push_back("word " + std::to_string(word.id) + " " + (word.glosses.empty() ? "" : word.glosses[0]));
        return true;
    }

    std::vector<std::string> log;

private:
    long long failAt;
};

DictionaryWord Word(long long id)
{
    DictionaryWord word;
    word.id = id;
    word.glosses = {"gloss" + std::to_string(id)};
    return word;
}

TEST(WordPipe, DeliversEveryWordInOrder)
{
    RecordingSink target;
    const ReadSummary summary = ReadOnSecondThread(
        [](WordSink& sink) {
            ReadSummary read;
            for (long long id = 1; id <= 5000; ++id)
                sink.AddWord(Word(id));
            // A taken id is refused at once, on the reading side.
            read.skipped = sink.AddWord(Word(7)) ? 0 : 1;
            read.words = 5000;
            return read;
        },
        target);
    EXPECT_EQ(summary.words, 5000u);
    EXPECT_EQ(summary.skipped, 1u);
    ASSERT_EQ(target.log.size(), 5000u);
    EXPECT_EQ(target.log[0], "word 1 gloss1");
    EXPECT_EQ(target.log[2999], "word 3000 gloss3000");
    EXPECT_EQ(target.log[4999], "word 5000 gloss5000");
}

TEST(WordPipe, AReadFailureArrivesAfterTheWordsBeforeIt)
{
    RecordingSink target;
    EXPECT_THROW(ReadOnSecondThread(
                     [](WordSink& sink) -> ReadSummary {
                         for (long long id = 1; id <= 3; ++id)
                             sink.AddWord(Word(id));
                         throw ImportError("malformed XML");
                     },
                     target),
                 ImportError);
    EXPECT_EQ(target.log.size(), 3u);
}

TEST(WordPipe, AWriteFailureStopsAReaderThatWouldNeverEnd)
{
    RecordingSink target(/*failAt=*/20000);
    EXPECT_THROW(ReadOnSecondThread(
                     [](WordSink& sink) -> ReadSummary {
                         for (long long id = 1;; ++id)
                             sink.AddWord(Word(id));
                     },
                     target),
                 std::runtime_error);
    EXPECT_EQ(target.log.size(), 19999u);
}

} // namespace
} // namespace dictimport
