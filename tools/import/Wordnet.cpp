// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Wordnet.h"

#include "tools/import/DictionaryWord.h"

#include <charconv>
#include <fstream>

namespace dictimport {

// Sums the counts of a word's senses into one total per lemma, cutting each line at its first '%'
// and last space; malformed lines are skipped silently, and only a file without one usable line is
// refused.
EnglishCounts ReadWordnetCounts(const std::string& folder)
{
    const std::string path = folder + "/cntlist.rev";
    std::ifstream file(path);
    if (!file)
        throw ImportError(path + ": cannot be opened");
    EnglishCounts counts;
    bool any = false;
    for (std::string line; std::getline(file, line);) {
        // "doctor%1:18:00:: 1 77": the lemma before '%', the count last.
        const std::size_t percent = line.find('%');
        const std::size_t lastSpace = line.rfind(' ');
        if (percent == std::string::npos || percent == 0 || lastSpace == std::string::npos || lastSpace < percent)
            continue;
        int count = 0;
        const char* begin = line.data() + lastSpace + 1;
        const char* end = line.data() + line.size();
        const auto parsed = std::from_chars(begin, end, count);
        // The number must fill the rest of the line: "77x", a trailing space or carriage return,
        // or a value too large for int drops the line.
        if (parsed.ec != std::errc() || parsed.ptr != end || count < 0)
            continue;
        // Add sums, so lines of one lemma with counts 77 and 5 give 82.
        counts.Add(std::string_view(line).substr(0, percent), count);
        any = true;
    }
    if (!any)
        throw ImportError(path + ": not a WordNet sense count list (no line \"word%key number count\")");
    return counts;
}

} // namespace dictimport
