// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/PackedWords.h"

#include <stdexcept>

namespace dictimport {
namespace {

using Texts = std::vector<std::string> WordText::*;
// The two arrays run in step: 0 is the written forms and kanji, 1 the readings and hirakata, 2 the
// glosses and english. Entry::counts and the order of a word's spans follow the same numbering, so
// a change here must be made in all of them.
constexpr Texts fields[] = {&WordText::writtenForms, &WordText::readings, &WordText::glosses};
const char* const fieldTables[] = {"kanji", "hirakata", "english"};

} // namespace

// Returns the new word's slot in entries, its counts still zero. emplace leaves an id it already
// has untouched, so a duplicate throws before entries has grown.
std::size_t PackedWords::AddEntry(long long id)
{
    const auto [place, isNew] = indexOf.emplace(id, entries.size());
    if (!isNew)
        throw std::logic_error("the word " + std::to_string(id) + " is there twice");
    entries.emplace_back();
    return place->second;
}

void PackedWords::Add(long long id, const WordText& word)
{
    Entry& entry = entries[AddEntry(id)];
    entry.first = spans.size();
    for (std::size_t field = 0; field < std::size(fields); ++field) {
        const std::vector<std::string>& texts = word.*fields[field];
        entry.counts[field] = static_cast<std::uint32_t>(texts.size());
        for (const std::string& text : texts) {
            // The offset is the buffer's length before the text goes in: with 10 bytes held, a
            // text of 6 gets offset 10 and length 6, and the next one starts at 16.
            spans.push_back(Span{chars.size(), text.size()});
            chars += text;
        }
    }
}

// Overwrites every field of word, so a caller can pass the same one again and again. One running
// span number serves all three fields, which works only while a word's spans lie side by side in
// field order.
void PackedWords::UnpackInto(std::size_t index, WordText& word) const
{
    const Entry& entry = entries[index];
    std::size_t span = entry.first;
    for (std::size_t field = 0; field < std::size(fields); ++field) {
        std::vector<std::string>& texts = word.*fields[field];
        texts.resize(entry.counts[field]);
        for (std::string& text : texts) {
            text.assign(chars, spans[span].offset, spans[span].length);
            ++span;
        }
    }
}

WordText PackedWords::At(long long id) const
{
    WordText word;
    UnpackInto(indexOf.at(id), word);
    return word;
}

// No entry moves, so the slots kept for the other ids stay right. An id erased here can be added
// again and then gets a new entry.
void PackedWords::Erase(long long id)
{
    // The texts stay in the buffer; only the word is gone.
    indexOf.erase(id);
}

std::vector<long long> PackedWords::Ids() const
{
    std::vector<long long> ids;
    ids.reserve(indexOf.size());
    for (const auto& [id, index] : indexOf)
        ids.push_back(id);
    return ids;
}

// Two passes over each text table: the first counts each word's texts, so
// that its spans can lie side by side whatever the order of the rows; the
// second puts each text in its place.
PackedWords PackedWords::Read(sqlite3* db)
{
    PackedWords words;
    // Each word gets its entry before any text is looked at; rows of the text tables whose main_id
    // has none are passed over.
    Statement ids(db, "SELECT id FROM main");
    while (ids.NextRow())
        words.AddEntry(ids.Int(0));
    for (std::size_t field = 0; field < std::size(fields); ++field) {
        Statement rows(db, std::string("SELECT main_id FROM ") + fieldTables[field]);
        while (rows.NextRow())
            if (const auto index = words.indexOf.find(rows.Int(0)); index != words.indexOf.end())
                ++words.entries[index->second].counts[field];
    }
    // Words with counts 2, 1, 3 and then 1, 1, 1 start at spans 0 and 6, and 9 spans are needed in
    // all.
    std::size_t first = 0;
    for (Entry& entry : words.entries) {
        entry.first = first;
        first += std::size_t{entry.counts[0]} + entry.counts[1] + entry.counts[2];
    }
    words.spans.resize(first);
    // The next free span of each word's field.
    std::vector<std::size_t> next(words.entries.size());
    for (std::size_t field = 0; field < std::size(fields); ++field) {
        for (std::size_t i = 0; i < words.entries.size(); ++i) {
            const Entry& entry = words.entries[i];
            // For a word with first 6 and counts 2, 1, 3 the fields start at 6, 8 and 9.
            next[i] = entry.first + (field > 0 ? entry.counts[0] : 0) + (field > 1 ? entry.counts[1] : 0);
        }
        // Each table's text column bears the table's own name. The order matters here, unlike in
        // the counting pass, since it becomes the order of a word's texts.
        Statement rows(db, std::string("SELECT main_id, ") + fieldTables[field] + " FROM " + fieldTables[field] +
                               " ORDER BY rowid");
        while (rows.NextRow()) {
            // This must pass over the same rows as the counting pass, or a word's spans would run
            // into its neighbour's.
            const auto index = words.indexOf.find(rows.Int(0));
            if (index == words.indexOf.end())
                continue;
            const std::string text = rows.Text(1);
            words.spans[next[index->second]++] = Span{words.chars.size(), text.size()};
            words.chars += text;
        }
    }
    words.chars.shrink_to_fit();
    return words;
}

} // namespace dictimport
