// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Ipadic.h"

#include "tools/import/DictionaryWord.h"
#include "tools/import/Utf8.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace dictimport {
namespace {

// surface, left id, right id, cost, part of speech and its five
// subdivisions, conjugation, form, base form, reading, pronunciation
constexpr std::size_t posField = 4;
constexpr std::size_t subPosField = 5;
// Holds * for a word that does not inflect and 基本形 for a base form.
constexpr std::size_t inflectionField = 9;
constexpr std::size_t readingField = 11;
constexpr std::size_t fieldsUsed = readingField + 1;

// Splits at each comma, with no quoting, and stops after the reading. A shorter line leaves the
// remaining fields empty and `count` below fieldsUsed: "a,b" gives 2. The fields are views into
// `line` and are valid only as long as its text.
std::array<std::string_view, fieldsUsed> Fields(std::string_view line, std::size_t& count)
{
    std::array<std::string_view, fieldsUsed> fields{};
    count = 0;
    std::size_t start = 0;
    while (count < fieldsUsed) {
        const std::size_t comma = line.find(',', start);
        fields[count++] = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

} // namespace

std::string EucJpFileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<void, IconvCloser> cd(iconv_open("UTF-8", "EUC-JP"));
    // iconv_open signals failure with -1 rather than null, so a plain null test would miss it.
    if (cd.get() == reinterpret_cast<void*>(-1))
        throw ImportError("iconv cannot convert EUC-JP on this system");
    // EUC-JP's two bytes become at most three.
    std::string text(bytes.size() * 3 / 2 + 16, '\0');
    char* inPtr = bytes.data();
    std::size_t inLeft = bytes.size();
    char* outPtr = text.data();
    std::size_t outLeft = text.size();
    // iconv moves both pointers and both counts as it goes, so after a failure they stand at the
    // bad sequence and the end of the output so far. Take "ab", "cXd" and "ef" on three lines,
    // with X invalid: the output has reached "c", is cut back to just after "ab" and its line end,
    // the input skips past "Xd", and the result holds "ab" and "ef".
    while (inLeft > 0) {
        if (iconv(static_cast<iconv_t>(cd.get()), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // EILSEQ is an invalid sequence and EINVAL one cut off by the end of the input; both cost
        // only their line. Other errors end the conversion.
        if (errno != EILSEQ && errno != EINVAL)
            throw ImportError(file.string() + ": cannot be converted from EUC-JP");
        // Back to the start of the line in the output, on to the next in
        // the input.
        const std::size_t written = static_cast<std::size_t>(outPtr - text.data());
        // The search starts at the last byte written, because beyond it `text` may still hold
        // bytes of a line dropped earlier. If that byte is itself a line end, nothing is cut back.
        const std::size_t lineStart = text.rfind('\n', written == 0 ? 0 : written - 1);
        const std::size_t keep = lineStart == std::string::npos || written == 0 ? 0 : lineStart + 1;
        outPtr = text.data() + keep;
        outLeft = text.size() - keep;
        const char* lineEnd = static_cast<const char*>(std::memchr(inPtr, '\n', inLeft));
        const std::size_t skipped = lineEnd ? static_cast<std::size_t>(lineEnd - inPtr) + 1 : inLeft;
        inPtr += skipped;
        inLeft -= skipped;
        // Null arguments put the converter back in its initial state before the next line.
        iconv(static_cast<iconv_t>(cd.get()), nullptr, nullptr, nullptr, nullptr);
    }
    text.resize(static_cast<std::size_t>(outPtr - text.data()));
    return text;
}

bool IsIndependentWord(std::string_view line)
{
    std::size_t count = 0;
    const auto fields = Fields(line, count);
    // Guards the field accesses below and also lets ReadIpadic use the reading without checking
    // the count again.
    if (count < fieldsUsed || fields[0].empty())
        return false;
    const std::string_view pos = fields[posField];
    const std::string_view sub = fields[subPosField];
    if (pos == "接頭詞" || pos == "助詞" || pos == "助動詞" || pos == "記号" || pos == "フィラー" || pos == "その他")
        return false;
    // A verb or adjective is listed in each of its inflected forms; the
    // dictionary's words are in the base form.
    const std::string_view inflection = fields[inflectionField];
    // A verb line with 基本形 here goes on to the last test, while one with 連用形 is refused.
    if (inflection != "*" && inflection != "基本形")
        return false;
    return sub != "接尾" && sub != "非自立" && sub != "固有名詞" && sub != "数";
}

IpadicWords ReadIpadic(const std::string& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> lists;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".csv")
            lists.push_back(entry.path());
    // A folder that cannot be opened yields no entries, so this comes before the empty test to
    // report the system's reason instead of a missing list.
    if (error)
        throw ImportError(folder + ": " + error.message());
    if (lists.empty())
        throw ImportError(folder + ": no word list (*.csv) in it");
    // Directory order is unspecified; sorting makes the lists load in the same order each time.
    std::sort(lists.begin(), lists.end());
    IpadicWords words;
    for (const auto& list : lists) {
        const std::string text = EucJpFileText(list);
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string_view line = std::string_view(text).substr(start, end - start);
            // Moved on before the filter, so that `continue` cannot come back to the same line.
            start = end + 1;
            if (!IsIndependentWord(line))
                continue;
            std::size_t count = 0;
            const auto fields = Fields(line, count);
            words.Add(fields[0], fields[readingField]);
        }
    }
    return words;
}

} // namespace dictimport
