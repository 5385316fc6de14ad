// SPDX-License-Identifier: GPL-3.0-or-later
// The progress TSV (docs/export.md): one line per word the learner rated,
// viewed or deleted, which the program writes (backup/Export.h) and
// vokabo-import --keep-progress reads as OLD. Plain C++, for both.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The first line, which also tells the importer what the file is.
extern const char* const progressTsvHeader;

struct ProgressTsvRow {
    long long entry = 0;  // the word's id: its entry number in the dictionary
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
    long long rating = 0;  // frequency_id
    long long views = 0;   // nbview
    std::optional<long long> deletedAt;  // a deleted word: when (seconds since 1970)
    std::vector<std::string> glosses;
};

// Lists are joined by ';'; a ';', '\', tab, carriage return or line feed
// inside a text is written \; \\ \t \r \n. No line feed at the end.
std::string ProgressTsvLine(const ProgressTsvRow& row);
// Empty, with `problem` set, for a line that is not a row.
std::optional<ProgressTsvRow> ParseProgressTsvLine(const std::string& line, std::string& problem);
