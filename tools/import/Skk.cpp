// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Skk.h"

#include "tools/import/DictionaryWord.h"
#include "tools/import/Ipadic.h"
#include "tools/import/Utf8.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace dictimport {
namespace {

// Reads an SKK dictionary into pairs of written form and reading, and brings other words into the
// same shape for comparison. ReadSkk gets the text from EucJpFileText, passes it line by line to
// ParseSkkLine and adds each candidate under the line's reading, with the okurigana's letter at
// the end if there is one. SkkOkuriKey makes such a pair from a written form ending in kana, with
// the letter from SkkOkuriLetter. The two must go on building readings alike, or words with
// okurigana would no longer match.
bool IsHiragana(char32_t c)
{
    return (c >= U'ぁ' && c <= U'ゖ') || c == U'ー';
}

// An empty text gives false, so no entry comes out without a reading.
bool AllHiragana(std::u32string_view text)
{
    for (const char32_t c : text)
        if (!IsHiragana(c))
            return false;
    return !text.empty();
}

// Both kana blocks have the same order at a fixed distance, so one subtraction turns カ into か.
// Characters outside the range, ー among them, stay as they are.
std::u32string ToHiragana(std::string_view text)
{
    std::u32string kana = DecodeUtf8(text);
    for (char32_t& c : kana)
        if (c >= U'ァ' && c <= U'ヶ')
            c -= U'ァ' - U'ぁ';
    return kana;
}

} // namespace

const char* const skkSmallDictionary = "SKK-JISYO.S";

std::optional<SkkEntry> ParseSkkLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty() || line.front() == ';')
        return std::nullopt;
    const std::size_t space = line.find(" /");
    if (space == std::string_view::npos || space == 0)
        return std::nullopt;
    SkkEntry entry;
    std::u32string reading = DecodeUtf8(line.substr(0, space));
    // "かk" becomes か with the letter k. A Latin abbreviation such as "abc" loses its c here too,
    // but what is left fails the hiragana test below.
    if (reading.size() >= 2 && reading.back() >= U'a' && reading.back() <= U'z') {
        entry.okuri = static_cast<char>(reading.back());
        reading.pop_back();
    }
    // Prefixes, suffixes, numerals and the Latin abbreviations have other
    // characters in the reading.
    if (!AllHiragana(reading))
        return std::nullopt;
    entry.reading = EncodeUtf8(reading);
    std::string_view rest = line.substr(space + 2);
    // "笠/傘;umbrella/" gives 笠, then 傘 with its note cut off at the semicolon; the closing slash
    // leaves rest empty, which ends the loop.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        std::string_view candidate = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        candidate = candidate.substr(0, candidate.find(';'));
        // "[く/書/]" repeats candidates by okurigana; "(concat ...)" is Lisp.
        if (candidate.empty() || candidate.front() == '(' || candidate.front() == '[' || candidate.front() == ']')
            continue;
        entry.candidates.emplace_back(candidate);
    }
    if (entry.candidates.empty())
        return std::nullopt;
    return entry;
}

char SkkOkuriLetter(char32_t kana)
{
    struct Row {
        std::u32string_view kana;
        char letter;
    };
    // Small kana stand in the row of their full-sized ones, except ゎ, which has a row of its own
    // with the same letter.
    static const std::array<Row, 21> rows = {{
        {U"あぁ", 'a'}, {U"いぃ", 'i'}, {U"うぅ", 'u'}, {U"えぇ", 'e'}, {U"おぉ", 'o'},
        {U"かきくけこ", 'k'}, {U"がぎぐげご", 'g'}, {U"さしすせそ", 's'}, {U"ざじずぜぞ", 'z'},
        {U"たちつてとっ", 't'}, {U"だぢづでど", 'd'}, {U"なにぬねのん", 'n'}, {U"はひふへほ", 'h'},
        {U"ばびぶべぼ", 'b'}, {U"ぱぴぷぺぽ", 'p'}, {U"まみむめも", 'm'}, {U"やゆよゃゅょ", 'y'},
        {U"らりるれろ", 'r'}, {U"わゐゑを", 'w'}, {U"ゔ", 'v'}, {U"ゎ", 'w'},
    }};
    for (const Row& row : rows)
        if (row.kana.find(kana) != std::u32string_view::npos)
            return row.letter;
    return 0;
}

std::optional<SkkKey> SkkOkuriKey(std::string_view writtenForm, std::string_view reading)
{
    const std::u32string written = DecodeUtf8(writtenForm);
    // For 食べる stem goes back from 3 to 1, parting 食 from べる. It reaches 0 for a form all in
    // hiragana and does not move for one that ends in anything else; neither has a key.
    std::size_t stem = written.size();
    while (stem > 0 && IsHiragana(written[stem - 1]))
        --stem;
    if (stem == 0 || stem == written.size())
        return std::nullopt;
    // Only the reading needs converting, since the loop above let nothing but hiragana into the
    // okurigana. A reading タベル thus matches as たべる does.
    const std::u32string kana = ToHiragana(reading);
    const std::u32string_view okurigana = std::u32string_view(written).substr(stem);
    // The reading must be longer than the okurigana, so that something is left for the stem: たべる
    // without べる leaves た.
    if (kana.size() <= okurigana.size() ||
        kana.compare(kana.size() - okurigana.size(), okurigana.size(), okurigana.data(), okurigana.size()) != 0)
        return std::nullopt;
    // ー passes as hiragana above but has no letter, so okurigana that begin with it end here.
    const char letter = SkkOkuriLetter(okurigana.front());
    if (letter == 0)
        return std::nullopt;
    SkkKey key{EncodeUtf8(std::u32string_view(written).substr(0, stem)),
               EncodeUtf8(std::u32string_view(kana).substr(0, kana.size() - okurigana.size()))};
    key.reading += letter;
    return key;
}

SkkWords ReadSkk(const std::string& folder)
{
    const std::filesystem::path path = std::filesystem::path(folder) / skkSmallDictionary;
    // With an error code the test returns false instead of throwing, so a path that cannot be
    // examined is reported as an ImportError too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw ImportError(path.string() + ": not found");
    // Nothing is read from this stream; it only tells whether the file opens before EucJpFileText
    // is given the path.
    std::ifstream probe(path);
    if (!probe)
        throw ImportError(path.string() + ": cannot be opened");
    const std::string text = EucJpFileText(path);
    SkkWords words;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline runs to the end of the text, and start then lies beyond
        // it, which ends the loop.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::optional<SkkEntry> entry = ParseSkkLine(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (!entry)
            continue;
        std::string reading = entry->reading;
        if (entry->okuri != 0)
            reading += entry->okuri;
        for (const std::string& candidate : entry->candidates)
            words.Add(candidate, reading);
    }
    // Lines that do not parse are skipped silently, so a file of another kind shows itself only by
    // leaving the set empty.
    if (words.Size() == 0)
        throw ImportError(path.string() + ": not an SKK dictionary (no line \"reading /word/.../\")");
    return words;
}

} // namespace dictimport
