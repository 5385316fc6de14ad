// SPDX-License-Identifier: GPL-3.0-or-later
// EDICT's lines parsed a chunk at a time on threads: whatever the chunks'
// size and number, the words, their ids and the skipped lines are those of
// the file read in one piece, in file order, also for a word whose lines
// fall on both sides of a chunk's edge.
#include "tests/import/ImportTestSupport.h"
#include "tools/import/Edict.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dictimport {
namespace {

using Texts = std::vector<std::string>;

std::string Joined(const Texts& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ",") + text;
    return joined;
}

// Each word as one line of text, in the order the sink got them.
class RecordingSink : public WordSink {
public:
    bool AddWord(DictionaryWord word) override
    {
        words.push_back(std::to_string(word.id) + " " + Joined(word.writtenForms) + " [" + Joined(word.readings) +
                        "] " + Joined(word.glosses) + " " + Joined(word.codes) + " " + Joined(word.priorityTags));
        return true;
    }

    Texts words;
};

struct ReadResult {
    Texts words;
    Texts skipped;  // "line: why"
    ReadSummary summary;
};

ReadResult Read(const std::string& path, const EdictChunking& chunking)
{
    InputFile input(path);
    RecordingSink sink;
    ReadResult result;
    ReaderEvents events;
    events.skipped = [&](const std::string& where, const std::string& why) {
        result.skipped.push_back(where.substr(path.size() + 1) + ": " + why);
    };
    result.summary = ReadEdict(input, EdictEncoding::eucJp, sink, events, chunking);
    result.words = sink.words;
    return result;
}

struct ChunkCase {
    std::size_t linesPerChunk;
    unsigned chunksInFlight;
};

void PrintTo(const ChunkCase& c, std::ostream* out)
{
    *out << c.linesPerChunk << " lines a chunk, " << c.chunksInFlight << " in flight";
}

class EdictChunksTest : public testing::TestWithParam<ChunkCase> {
protected:
    void SetUp() override
    {
        // Lines 3, 4 and 6 are one word, as are 5 and 7, 10 and 12; lines 9,
        // 11 and the last are bad (EdictImportTest names them).
        importtest::WriteBytes(edict, importtest::ToEucJp(importtest::ReadBytes(importtest::Fixture("edict.utf8"))) +
                                          "\xFF\xFE [x] /y/\n");
    }

    importtest::ScratchFolder folder;
    const std::string edict = folder / "edict";
};

TEST_P(EdictChunksTest, ReadsTheWordsAndSkipsOfTheWholeFile)
{
    const ReadResult whole = Read(edict, {1000, 1});
    ASSERT_EQ(whole.words.size(), 9u);
    EXPECT_EQ(whole.words[1], "2 締め切り,〆切,締切 [しめきり] deadline,closing,cut-off &n;,&adj-no; P");
    EXPECT_EQ(whole.words[2], "3 行く [いく,ゆく] to go,to move,(usually written using kana alone) to die &v5k-s;,&vi; P");
    EXPECT_EQ(whole.skipped, (Texts{"9: no gloss", "11: the reading in [...] is not closed by \"] \"",
                                    "17: not valid EUC-JP text"}));

    const ReadResult chunked = Read(edict, {GetParam().linesPerChunk, GetParam().chunksInFlight});
    EXPECT_EQ(chunked.words, whole.words);
    EXPECT_EQ(chunked.skipped, whole.skipped);
    EXPECT_EQ(chunked.summary.words, whole.summary.words);
    EXPECT_EQ(chunked.summary.skipped, whole.summary.skipped);
    EXPECT_EQ(chunked.summary.joinedGroups, 3u);
    EXPECT_EQ(chunked.summary.joinedReadings, 2u);
}

// One line a chunk puts every join across an edge; 2 splits lines 3 and 4
// from 5 and 6, 5 line 6 from 3 and 4; 17 ends on the file's last line.
INSTANTIATE_TEST_SUITE_P(Sizes, EdictChunksTest,
                         testing::Values(ChunkCase{1, 1}, ChunkCase{1, 6}, ChunkCase{2, 1}, ChunkCase{2, 3},
                                         ChunkCase{3, 2}, ChunkCase{5, 6}, ChunkCase{17, 1}, ChunkCase{0, 0}));

} // namespace
} // namespace dictimport
