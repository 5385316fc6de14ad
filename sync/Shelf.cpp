// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Shelf.h"

#include "sync/Event.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace synced {
namespace {

// Writes a word snapshot as lines of tab-separated fields and reads such text back. Each table
// gives one line with its name, a flag and its columns, followed by one line per row, in which
// every value starts with a letter for its type. The reader hangs each row on the table line last
// read, so the order of the lines carries meaning. Names and text values pass through
// EscapedField() and UnescapedField(), because a bare tab or line break inside a field would split
// it. Reading is all or nothing: the first line or value that does not fit ends it with no
// snapshot.
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// One value with its type: n NULL, i integer, r real, t text, b blob (hex).
std::string ValueText(const SqlValue& value)
{
    if (std::holds_alternative<long long>(value))
        return "i" + std::to_string(std::get<long long>(value));
    if (std::holds_alternative<double>(value)) {
        char digits[64];
        // Without a precision, to_chars gives the shortest digits that still identify this double;
        // 64 characters are more than that form ever needs.
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, std::get<double>(value));
        return "r" + std::string(digits, end.ptr);
    }
    if (std::holds_alternative<wxString>(value))
        return "t" + EscapedField(Utf8(std::get<wxString>(value)));
    if (std::holds_alternative<SqlBlob>(value)) {
        std::string hex = "b";
        char digits[3];
        for (const unsigned char byte : std::get<SqlBlob>(value)) {
            std::snprintf(digits, sizeof digits, "%02x", byte);
            hex += digits;
        }
        return hex;
    }
    // Whatever none of the cases above took is written as NULL.
    return "n";
}

// The inverse of ValueText(): the first character picks the type and the rest is the value. None
// for an empty field or an unknown letter.
std::optional<SqlValue> ValueOfText(const std::string& text)
{
    if (text == "n")
        return SqlValue(nullptr);
    if (text.empty())
        return std::nullopt;
    const std::string rest = text.substr(1);
    const char* end = rest.data() + rest.size();
    switch (text[0]) {
    case 'i': {
        long long value = 0;
        const std::from_chars_result read = std::from_chars(rest.data(), end, value);
        // The number must fill the whole field: "i12" gives 12, while "i", "i12x" and a number too
        // large for long long give none.
        return read.ec == std::errc() && read.ptr == end && !rest.empty() ? std::optional<SqlValue>(value) : std::nullopt;
    }
    case 'r': {
        char* stop = nullptr;
        const double value = std::strtod(rest.c_str(), &stop);
        return !rest.empty() && stop == rest.c_str() + rest.size() ? std::optional<SqlValue>(value) : std::nullopt;
    }
    case 't': {
        const std::optional<std::string> value = UnescapedField(rest);
        return value ? std::optional<SqlValue>(wxString::FromUTF8(*value)) : std::nullopt;
    }
    case 'b': {
        // Each byte takes two hex digits, so "b0aff" is the bytes 0a and ff, and a lone "b" is an
        // empty blob.
        if (rest.size() % 2 != 0)
            return std::nullopt;
        SqlBlob blob;
        for (std::size_t i = 0; i < rest.size(); i += 2)
            blob.push_back(static_cast<unsigned char>(std::strtoul(rest.substr(i, 2).c_str(), nullptr, 16)));
        return SqlValue(blob);
    }
    default:
        return std::nullopt;
    }
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // getline yields nothing after a final tab, so the empty last field is added by hand: "a" and
    // a tab give two fields, not one.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

} // namespace

std::string ShelfText(const undo::WordSnapshot& snapshot)
{
    std::string text;
    for (const undo::TableRows& table : snapshot.tables) {
        text += "table\t" + EscapedField(Utf8(table.table)) + '\t' + (table.rowIdIsColumn ? "1" : "0");
        for (const wxString& column : table.columns)
            text += '\t' + EscapedField(Utf8(column));
        text += '\n';
        for (const undo::StoredRow& row : table.rows) {
            text += "row\t" + std::to_string(row.rowId);
            for (const SqlValue& value : row.values)
                text += '\t' + ValueText(value);
            text += '\n';
        }
    }
    return text;
}

// The word's id is not part of the text, so the caller supplies it. An empty text gives a snapshot
// without tables.
std::optional<undo::WordSnapshot> SnapshotOfShelf(const std::string& text, long long wordId)
{
    undo::WordSnapshot snapshot;
    snapshot.wordId = wordId;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Split(line);
        if (fields.size() >= 3 && fields[0] == "table") {
            undo::TableRows table;
            const std::optional<std::string> name = UnescapedField(fields[1]);
            if (!name)
                return std::nullopt;
            table.table = wxString::FromUTF8(*name);
            table.rowIdIsColumn = fields[2] == "1";
            for (std::size_t i = 3; i < fields.size(); ++i) {
                const std::optional<std::string> column = UnescapedField(fields[i]);
                if (!column)
                    return std::nullopt;
                table.columns.push_back(wxString::FromUTF8(*column));
            }
            snapshot.tables.push_back(std::move(table));
        } else if (fields.size() >= 2 && fields[0] == "row" && !snapshot.tables.empty()) {
            undo::TableRows& table = snapshot.tables.back();
            // "row" and the row id come before the values, so a table of three columns needs five
            // fields. This keeps values and columns matched by position.
            if (fields.size() != 2 + table.columns.size())
                return std::nullopt;
            undo::StoredRow row;
            row.rowId = std::atoll(fields[1].c_str());
            for (std::size_t i = 2; i < fields.size(); ++i) {
                std::optional<SqlValue> value = ValueOfText(fields[i]);
                if (!value)
                    return std::nullopt;
                row.values.push_back(std::move(*value));
            }
            table.rows.push_back(std::move(row));
        } else {
            return std::nullopt;
        }
    }
    return snapshot;
}

} // namespace synced
