// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkey/ContentKey.h"

#include <algorithm>

namespace wordkey {
namespace {

// Separators below the printable range, which no dictionary text holds.
constexpr char itemEnd = '\x1f';
constexpr char formsEnd = '\x1d';
constexpr char keyPartEnd = '\x1c';

std::string Joined(std::vector<std::string> texts, bool sorted)
{
    if (sorted)
        std::sort(texts.begin(), texts.end());
    std::string joined;
    for (const std::string& text : texts)
        joined += text + itemEnd;
    return joined;
}

} // namespace

std::string FormsKey(const std::vector<std::string>& writtenForms, const std::vector<std::string>& readings)
{
    return Joined(writtenForms, true) + formsEnd + Joined(readings, true);
}

std::string ContentKey(const WordText& word)
{
    return FormsKey(word.writtenForms, word.readings) + keyPartEnd + Joined(word.glosses, false);
}

std::vector<std::string> SplitJoinedTexts(const std::string& joined)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('\n', start), joined.size());
        if (end > start)
            parts.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace wordkey
