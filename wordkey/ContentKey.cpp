// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkey/ContentKey.h"

#include <algorithm>

namespace wordkey {
namespace {

// Separators below the printable range, which no dictionary text holds.
constexpr char itemEnd = '\x1f';
// Without this mark, form "a" with reading "b" would give the same key as forms "a" and "b" with
// no reading.
constexpr char formsEnd = '\x1d';
// Likewise keeps the last reading apart from the first gloss.
constexpr char keyPartEnd = '\x1c';

// Appends each text and its end; sorted, in the order of the texts, which
// it sorts by pointer so that the words' own vectors stay as they are.
void AppendJoined(std::string& out, const std::vector<std::string>& texts, bool sorted)
{
    // Fewer than two texts are already in order, so the pointer vector is skipped.
    if (!sorted || texts.size() < 2) {
        for (const std::string& text : texts)
            (out += text) += itemEnd;
        return;
    }
    std::vector<const std::string*> order;
    order.reserve(texts.size());
    for (const std::string& text : texts)
        order.push_back(&text);
    // Compares the strings, not their addresses, which would make the key differ from run to run.
    std::sort(order.begin(), order.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* text : order)
        (out += *text) += itemEnd;
}

std::size_t JoinedSize(const std::vector<std::string>& texts)
{
    std::size_t size = 0;
    // One more byte for itemEnd.
    for (const std::string& text : texts)
        size += text.size() + 1;
    return size;
}

void AppendFormsKey(std::string& out, const std::vector<std::string>& writtenForms,
                    const std::vector<std::string>& readings)
{
    AppendJoined(out, writtenForms, true);
    out += formsEnd;
    AppendJoined(out, readings, true);
}

} // namespace

std::string FormsKey(const std::vector<std::string>& writtenForms, const std::vector<std::string>& readings)
{
    std::string key;
    key.reserve(JoinedSize(writtenForms) + JoinedSize(readings) + 1);
    AppendFormsKey(key, writtenForms, readings);
    return key;
}

std::string ContentKey(const WordText& word)
{
    std::string key;
    // The 2 covers formsEnd and keyPartEnd.
    key.reserve(JoinedSize(word.writtenForms) + JoinedSize(word.readings) + JoinedSize(word.glosses) + 2);
    AppendFormsKey(key, word.writtenForms, word.readings);
    key += keyPartEnd;
    // Unsorted, so the same glosses in another order give another key.
    AppendJoined(key, word.glosses, false);
    return key;
}

std::vector<std::string> SplitJoinedTexts(const std::string& joined)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        // With no line feed left, find returns npos and min turns it into the end of the text. For
        // "a\n\nb", start goes 0, 2, 3, 5: "a" is kept, the empty part at 2 is skipped, "b" is
        // kept, and 5 exceeds the size of 4, ending the loop.
        const std::size_t end = std::min(joined.find('\n', start), joined.size());
        if (end > start)
            parts.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace wordkey
