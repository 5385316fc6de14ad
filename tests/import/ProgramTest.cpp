// SPDX-License-Identifier: GPL-3.0-or-later
// The built program as a learner runs it: its exit status, the progress bar
// on a terminal only, and an import interrupted half-way.
#include "tests/import/ImportTestSupport.h"

#include "tools/import/ProgressBar.h"

#include <cstdio>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace importtest {
namespace {

// Many distinct words, so that the import takes long enough to be watched.
std::string ManyWords(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text +=
            "語" + std::to_string(i) + " [ご" + std::to_string(i) + "] /(n) word number " + std::to_string(i) + "/\n";
    return ToEucJp(text);
}

// Starts the program with its output thrown away; returns its process id.
pid_t Start(const std::vector<std::string>& arguments)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> words = {VOKABO_IMPORT_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Program, ExitsWithZeroOnSuccessAndOneOnFailure)
{
    ScratchFolder folder;
    WriteBytes(folder / "edict", ToEucJp("日本 [にほん] /(n) Japan/\n"));
    EXPECT_EQ(Wait(Start({folder / "edict", folder / "dict.sqlite"})), 0);
    EXPECT_EQ(Wait(Start({folder / "edict", folder / "dict.sqlite"})), 1);
    EXPECT_EQ(Wait(Start({})), 2);
}

TEST(Program, AnInterruptedImportLeavesTheOldFileAndNoTemporaryFile)
{
    ScratchFolder folder;
    const std::string target = folder / "dict.sqlite";
    WriteBytes(folder / "edict", ManyWords(400000));
    WriteBytes(target, "old");
    const pid_t pid = Start({"--force", folder / "edict", target});
    // The temporary file appears before the first word is read.
    bool writing = false;
    for (int tries = 0; tries < 20000 && !writing; ++tries) {
        for (const std::string& file : folder.Files())
            writing = writing || file.rfind(".dict.sqlite.", 0) == 0;
        if (!writing)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(writing);
    kill(pid, SIGINT);
    EXPECT_EQ(Wait(pid), 130);
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"dict.sqlite", "edict"}));
}

TEST(ProgressBar, IsDrawnOnATerminalOnly)
{
    ScratchFolder folder;
    WriteBytes(folder / "edict", ManyWords(3000));
    const CommandResult onTerminal = RunImport({folder / "edict", folder / "a.sqlite"}, true);
    ASSERT_EQ(onTerminal.status, 0) << onTerminal.err;
    EXPECT_TRUE(Contains(onTerminal.err, "\r["));
    EXPECT_TRUE(Contains(onTerminal.err, " words/s "));
    // Cleared at the end, so that the summary starts on a clean line.
    EXPECT_EQ(onTerminal.err.substr(onTerminal.err.size() - 4), "\r\x1b[K");

    const CommandResult notOnTerminal = RunImport({folder / "edict", folder / "b.sqlite"}, false);
    EXPECT_EQ(notOnTerminal.err, "");
    const CommandResult quiet = RunImport({"--quiet", folder / "edict", folder / "c.sqlite"}, true);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "");
}

// What the first start's window reads: whole lines, percent rising to the
// end, the words so far, then the search index's percent; the summary still follows on standard output.
TEST(ProgressBar, ProgressLinesAreWholeLinesForAProgram)
{
    ScratchFolder folder;
    WriteBytes(folder / "edict", ManyWords(3000));
    const CommandResult result = RunImport({"--progress-lines", folder / "edict", folder / "a.sqlite"}, false);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(Contains(result.err, "\r"));
    std::istringstream lines(result.err);
    int records = 0;
    for (std::string line; std::getline(lines, line);) {
        int percent = -1;
        unsigned long long words = 0;
        // The search index's phase follows the words'.
        if (std::sscanf(line.c_str(), "index %d", &percent) == 1) {
            EXPECT_GE(percent, 0);
            EXPECT_LE(percent, 100);
            continue;
        }
        ASSERT_EQ(std::sscanf(line.c_str(), "progress %d %llu", &percent, &words), 2) << line;
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
        EXPECT_LE(words, 3000u);
        ++records;
    }
    EXPECT_GE(records, 1);
    EXPECT_EQ(dictimport::FormatProgressRecord(1500, 0.5), "progress 50 1500");
    EXPECT_EQ(dictimport::FormatProgressRecord(3000, 1.2), "progress 100 3000");
    EXPECT_EQ(dictimport::FormatIndexProgressRecord(0.25), "index 25");
}

TEST(ProgressBar, LineShowsWordsRateAndTimeLeftWithinTheWidth)
{
    const std::string line = dictimport::FormatProgressLine(50000, 0.25, 2.0, 80);
    EXPECT_LT(line.size(), 80u);
    EXPECT_TRUE(Contains(line, " 25%  50000 words  25000 words/s  0:06 left"));
    EXPECT_TRUE(Contains(dictimport::FormatProgressLine(0, 0.0, 0.0, 80), "--:-- left"));
    EXPECT_LT(dictimport::FormatProgressLine(50000, 0.25, 2.0, 30).size(), 30u);
    EXPECT_FALSE(Contains(dictimport::FormatProgressLine(50000, 1.5, 2.0, 80), ".]"));
}

// The last phase, the search index, has a line of its own.
TEST(ProgressBar, ShowsTheSearchIndexPhaseAfterTheWords)
{
    ScratchFolder folder;
    WriteBytes(folder / "edict", ManyWords(3000));
    const CommandResult onTerminal = RunImport({folder / "edict", folder / "a.sqlite"}, true);
    ASSERT_EQ(onTerminal.status, 0) << onTerminal.err;
    const std::size_t words = onTerminal.err.find(" words/s ");
    const std::size_t index = onTerminal.err.find(" search index ");
    ASSERT_NE(index, std::string::npos) << onTerminal.err;
    EXPECT_LT(words, index);
    EXPECT_EQ(onTerminal.err.substr(onTerminal.err.size() - 4), "\r\x1b[K");

    const std::string line = dictimport::FormatIndexProgressLine(0.4, 2.0, 80);
    EXPECT_LT(line.size(), 80u);
    EXPECT_TRUE(Contains(line, " 40%  search index  0:03 left"));
    EXPECT_LT(dictimport::FormatIndexProgressLine(0.4, 2.0, 30).size(), 30u);
    // Made at once, the tables tell nothing of the time the words take.
    EXPECT_TRUE(Contains(dictimport::FormatIndexProgressLine(0.07, 0.01, 80), " 7%  search index  --:-- left"));
}

} // namespace
} // namespace importtest
