// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the importer's tests: a scratch folder, fixtures turned into
// the encodings and compressions the importer reads, running the command,
// and reading rows back.
#pragma once

#include "tools/import/ImportCommand.h"
#include "tools/import/Sqlite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace importtest {

// Plain GoogleTest, no gMock: Debian ships gMock in a package of its own.
using Texts = std::vector<std::string>;
// Whether `text` contains `part`; on failure the message shows both.
testing::AssertionResult Contains(const std::string& text, const std::string& part);

// A fresh folder under the system's temporary folder, removed with all its
// files at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

private:
    std::string path;
};

std::string Fixture(const std::string& name);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ToEucJp(const std::string& utf8);
// iconv's names: "SHIFT_JIS", "EUC-JP".
std::string ToEncoding(const std::string& utf8, const char* encoding);
std::string Gzip(const std::string& bytes);
// Replaces the one occurrence of `from`; fails the test when there is none.
std::string Replace(std::string text, const std::string& from, const std::string& to);

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs vokabo-import in this process, as on a terminal or not.
CommandResult RunImport(const std::vector<std::string>& arguments, bool onTerminal = false);

// The rows of a query, each row's columns joined by '|', in query order.
std::vector<std::string> Rows(const std::string& database, const std::string& sql);
void Execute(const std::string& database, const std::string& sql);

// Rating and views of each word, by reading and first gloss, in that order:
// what an update must carry over.
std::vector<std::string> ProgressRows(const std::string& database);

} // namespace importtest
