// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ProgressTsv.h"

#include <cerrno>
#include <cstdlib>

// Turns progress rows into tab-separated lines and back. Reading splits twice: Cells cuts the line
// at raw tabs, then ListOf cuts a cell at bare semicolons. This works because Escaped has written
// those characters inside a text as backslash pairs, so the raw ones are separators. The parser
// checks the column count, then the numbers, then the readings, and stops at the first problem.
const char* const progressTsvHeader = "entry\twritten_forms\treadings\trating\tviews\tdeleted_at\tglosses";

namespace {

// Must agree with the names in progressTsvHeader, the cells ProgressTsvLine joins and the indexes
// ParseProgressTsvLine uses.
constexpr std::size_t columnCount = 7;

std::string Escaped(const std::string& text)
{
    std::string cell;
    for (const char c : text) {
        switch (c) {
        // The backslash is doubled so that a text holding a backslash and a "t" does not come back
        // as a tab.
        case '\\': cell += "\\\\"; break;
        case ';': cell += "\\;"; break;
        case '\t': cell += "\\t"; break;
        case '\n': cell += "\\n"; break;
        case '\r': cell += "\\r"; break;
        default: cell += c;
        }
    }
    return cell;
}

std::string ListCell(const std::vector<std::string>& texts)
{
    std::string cell;
    // Each text is escaped before joining, so the ';' added here is the only bare one: "a;b" and
    // "c" become a\;b;c.
    for (std::size_t i = 0; i < texts.size(); ++i)
        cell += (i == 0 ? "" : ";") + Escaped(texts[i]);
    return cell;
}

std::vector<std::string> ListOf(const std::string& cell)
{
    std::vector<std::string> texts;
    // Without this, the push after the loop would turn an empty cell into a list of one empty
    // text.
    if (cell.empty())
        return texts;
    std::string text;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == ';') {
            texts.push_back(text);
            text.clear();
        } else if (c == '\\' && i + 1 < cell.size()) {
            const char next = cell[++i];
            // Any other escaped character stands for itself, which covers \; and \\. A lone
            // backslash at the end of the cell falls to the branch below and is kept.
            text += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            text += c;
        }
    }
    // The last text has no ';' after it; "a;" therefore gives "a" and an empty text.
    texts.push_back(text);
    return texts;
}

std::optional<long long> Number(const std::string& cell)
{
    if (cell.empty())
        return std::nullopt;
    // strtoll reports overflow through errno and does not clear it on success, so an older error
    // would spoil a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(cell.c_str(), &end, 10);
    // The end pointer must reach the end of the cell, so "12x" is refused.
    if (errno != 0 || end != cell.c_str() + cell.size())
        return std::nullopt;
    return value;
}

std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells(1);
    for (const char c : line) {
        // Line ends are dropped wherever they stand, so a line read with its "\r\n" parses the
        // same. An empty line still gives one cell.
        if (c == '\t')
            cells.emplace_back();
        else if (c != '\r' && c != '\n')
            cells.back() += c;
    }
    return cells;
}

} // namespace

std::string ProgressTsvLine(const ProgressTsvRow& row)
{
    return std::to_string(row.entry) + '\t' + ListCell(row.writtenForms) + '\t' + ListCell(row.readings) + '\t' +
           std::to_string(row.rating) + '\t' + std::to_string(row.views) + '\t' +
           (row.deletedAt ? std::to_string(*row.deletedAt) : std::string()) + '\t' + ListCell(row.glosses);
}

std::optional<ProgressTsvRow> ParseProgressTsvLine(const std::string& line, std::string& problem)
{
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() != columnCount) {
        problem = std::to_string(cells.size()) + " columns, not " + std::to_string(columnCount);
        return std::nullopt;
    }
    ProgressTsvRow row;
    const std::optional<long long> entry = Number(cells[0]);
    const std::optional<long long> rating = Number(cells[3]);
    const std::optional<long long> views = Number(cells[4]);
    if (!entry || !rating || !views) {
        problem = "the entry number, rating and views must be whole numbers";
        return std::nullopt;
    }
    row.entry = *entry;
    row.rating = *rating;
    row.views = *views;
    if (!cells[5].empty()) {
        row.deletedAt = Number(cells[5]);
        if (!row.deletedAt) {
            problem = "deleted_at must be empty or a whole number";
            return std::nullopt;
        }
    }
    row.writtenForms = ListOf(cells[1]);
    row.readings = ListOf(cells[2]);
    row.glosses = ListOf(cells[6]);
    if (row.readings.empty()) {
        problem = "a word without a reading";
        return std::nullopt;
    }
    return row;
}
