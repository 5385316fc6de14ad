// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/WordKeySet.h"

#include "tools/import/Utf8.h"

namespace dictimport {
namespace {

// Add and Has both reduce a word to the 64-bit FNV-1a hash of its WordKey, so a word added with a
// katakana reading is also found by its hiragana one.
std::uint64_t KeyHash(std::string_view writtenForm, std::string_view reading)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : WordKey(writtenForm, reading))
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

} // namespace

std::string WordKey(std::string_view writtenForm, std::string_view reading)
{
    std::u32string kana = DecodeUtf8(reading);
    // The two kana blocks run in parallel, 0x60 apart: ア (U+30A2) becomes あ (U+3042), while ー lies
    // outside the range and stays.
    for (char32_t& c : kana)
        if (c >= U'ァ' && c <= U'ヶ')
            c -= U'ァ' - U'ぁ';
    std::string key(writtenForm);
    key += '\t';
    key += EncodeUtf8(kana);
    return key;
}

void WordKeySet::Add(std::string_view writtenForm, std::string_view reading)
{
    hashes.insert(KeyHash(writtenForm, reading));
}

bool WordKeySet::Has(std::string_view writtenForm, std::string_view reading) const
{
    return hashes.count(KeyHash(writtenForm, reading)) > 0;
}

} // namespace dictimport
