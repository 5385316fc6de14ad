// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana/KanaTable.h"

#include <cstddef>
#include <iterator>

namespace {

struct KanaEntry {
    int codePoint;
    const wchar_t* value;
};

constexpr int firstHiragana = 0x3041;
constexpr int lastHiragana = 0x3096;
constexpr int firstSharedKatakana = 0x30A1;
constexpr int lastSharedKatakana = 0x30F6;
// A katakana and its hiragana twin sit this far apart in Unicode.
constexpr int katakanaOffset = 0x60;

// Indexed by code point - firstHiragana, so that the katakana can reuse it.
// Capitals for full-size syllables and lower case for small kana are what
// lets the rewrite rules of romanisation tell e.g. きゃ from きや.
constexpr const wchar_t* hiraganaValues[] = {
    L"a",   L"A",   L"i",   L"I",   L"u",   L"U",   L"e",   L"E",   // U+3041
    L"o",   L"O",   L"KA",  L"GA",  L"KI",  L"GI",  L"KU",  L"GU",  // U+3049
    L"KE",  L"GE",  L"KO",  L"GO",  L"SA",  L"ZA",  L"SHI", L"JI",  // U+3051
    L"SU",  L"ZU",  L"SE",  L"ZE",  L"SO",  L"ZO",  L"TA",  L"DA",  // U+3059
    L"CHI", L"DI",  L"t",   L"TSU", L"DU",  L"TE",  L"DE",  L"TO",  // U+3061
    L"DO",  L"NA",  L"NI",  L"NU",  L"NE",  L"NO",  L"HA",  L"BA",  // U+3069
    L"PA",  L"HI",  L"BI",  L"PI",  L"HU",  L"BU",  L"PU",  L"HE",  // U+3071
    L"BE",  L"PE",  L"HO",  L"BO",  L"PO",  L"MA",  L"MI",  L"MU",  // U+3079
    L"ME",  L"MO",  L"ya",  L"YA",  L"yu",  L"YU",  L"yo",  L"YO",  // U+3081
    L"RA",  L"RI",  L"RU",  L"RE",  L"RO",  L"wa",  L"WA",  L"WI",  // U+3089
    L"WE",  L"WO",  L"n",   L"VU",  L"ka",  L"ke",                  // U+3091
};
static_assert(std::size(hiraganaValues) == lastHiragana - firstHiragana + 1,
              "one value for every code point of the hiragana range");

// Katakana whose romanisation differs from their hiragana twin.
constexpr KanaEntry katakanaExceptions[] = {
    {0x30D5, L"FU"},  // フ, against ふ "HU"
    {0x30C2, L"JI"},  // ヂ, against ぢ "DI"
    {0x30C5, L"ZU"},  // ヅ, against づ "DU"
};

// Marks and kana without a twin in the other block. The middle dot and the
// katakana iteration marks stand for themselves, so they reach the card as
// they are.
constexpr KanaEntry unpairedEntries[] = {
    {0x309A, L"."},       // combining semi-voiced sound mark
    {0x30A0, L"=="},      // ゠
    {0x30F7, L"VA"},      // ヷ
    {0x30F8, L"VI"},      // ヸ
    {0x30F9, L"VE"},      // ヹ
    {0x30FA, L"VO"},      // ヺ
    {0x30FB, L"\u30FB"},  // ・
    {0x30FC, L"-"},       // ー
    {0x30FD, L"\u30FD"},  // ヽ
    {0x30FE, L"\u30FE"},  // ヾ
    {0x30FF, L"KOTO"},    // ヿ
};

const wchar_t* HiraganaValue(int codePoint)
{
    return hiraganaValues[static_cast<std::size_t>(codePoint - firstHiragana)];
}

const wchar_t* SharedKatakanaValue(int codePoint)
{
    for (const KanaEntry& exception : katakanaExceptions) {
        if (exception.codePoint == codePoint)
            return exception.value;
    }
    return HiraganaValue(codePoint - katakanaOffset);
}

} // namespace

void FillKanaTable(KanaTable& table)
{
    for (int codePoint = firstHiragana; codePoint <= lastHiragana; ++codePoint)
        table[codePoint] = HiraganaValue(codePoint);
    for (int codePoint = firstSharedKatakana; codePoint <= lastSharedKatakana; ++codePoint)
        table[codePoint] = SharedKatakanaValue(codePoint);
    for (const KanaEntry& entry : unpairedEntries)
        table[entry.codePoint] = entry.value;
}
