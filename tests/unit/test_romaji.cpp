// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana/Romaji.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

const KanaTable& Table()
{
    static const KanaTable table = [] {
        KanaTable filled;
        FillKanaTable(filled);
        return filled;
    }();
    return table;
}

struct RomajiCase {
    const wchar_t* reading;
    const char* expected;  // raw HTML text
};

const RomajiCase romajiCases[] = {
    // Long vowels, digraphs, small tsu and the syllabic n together.
    {L"きょう", "ky&#333;"},
    {L"ありがとう", "arigat&#333;"},
    {L"がっこう", "gakk&#333;"},
    {L"まっちゃ", "matcha"},
    {L"ざっし", "zasshi"},
    {L"しゃしん", "shashin'"},
    {L"せんせい", "sen'sei"},
    {L"にほんご", "nihon'go"},
    {L"ぎゅうにゅう", "gy&#363;ny&#363;"},
    {L"おおきい", "&#333;kii"},
    {L"おかあさん", "ok&#257;san'"},
    {L"ふね", "hune"},
    {L"コーヒー", "ko-hi-"},
    {L"ベッド", "betdo"},
    {L"ティー", "tei-"},

    // Small tsu before a rule letter and at the end (ベッド above: before a
    // letter without a rule).
    {L"きって", "kitte"},
    {L"あっ", "at"},
    {L"ッ", "t"},
    // Only a small kana joins what stands before it.
    {L"きや", "kiya"},
    {L"ぢゃ", "diya"},
    {L"ヂャ", "ja"},
    {L"かぁ", "kaa"},
    // Vowels: matches do not overlap, and E+I is not a long vowel.
    {L"あああ", "&#257;a"},
    {L"えいが", "eiga"},
    // The syllabic n before a vowel.
    {L"きんえん", "kin'en'"},
    {L"ふ", "hu"},
    {L"フ", "fu"},
    // The self-mapped marks come through untouched by the lower-casing.
    {L"ワールド・カップ", "wa-rudo\u30FBkappu"},
    {L"こヽヾ", "ko\u30FD\u30FE"},
    // Anything without an entry is dropped, and its neighbours join up.
    {L"ほん (book)", "hon'"},
    {L"", ""},
    {L"日本語", ""},
    {L"か\U0001F600き", "kaki"},
    {L"か\xD800き", "kaki"},
    {L"あっ\xDC00か", "akka"},
    {L"ｶﾞｯｺｳ", ""},
};

// One reading per rewrite rule, numbered as the rules run: the digraphs
// (1 to 33), the small tsu (34 to 41; 41 turns the doubled C of 40 into
// TCH), the syllabic n (42) and the long vowels (43 to 47).
struct RuleCase {
    int rule;
    const wchar_t* reading;
    const char* expected;
};

const RuleCase ruleCases[] = {
    {1, L"きゃ", "kya"},
    {2, L"きゅ", "kyu"},
    {3, L"きょ", "kyo"},
    {4, L"しゃ", "sha"},
    {5, L"しゅ", "shu"},
    {6, L"しょ", "sho"},
    {7, L"ちゃ", "cha"},
    {8, L"ちゅ", "chu"},
    {9, L"ちょ", "cho"},
    {10, L"にゃ", "nya"},
    {11, L"にゅ", "nyu"},
    {12, L"にょ", "nyo"},
    {13, L"ひゃ", "hya"},
    {14, L"ひゅ", "hyu"},
    {15, L"ひょ", "hyo"},
    {16, L"みゃ", "mya"},
    {17, L"みゅ", "myu"},
    {18, L"みょ", "myo"},
    {19, L"りゃ", "rya"},
    {20, L"りゅ", "ryu"},
    {21, L"りょ", "ryo"},
    {22, L"ぎゃ", "gya"},
    {23, L"ぎゅ", "gyu"},
    {24, L"ぎょ", "gyo"},
    {25, L"じゃ", "ja"},
    {26, L"じゅ", "ju"},
    {27, L"じょ", "jo"},
    {28, L"びゃ", "bya"},
    {29, L"びゅ", "byu"},
    {30, L"びょ", "byo"},
    {31, L"ぴゃ", "pya"},
    {32, L"ぴゅ", "pyu"},
    {33, L"ぴょ", "pyo"},
    {34, L"あっは", "ahha"},
    {35, L"あった", "atta"},
    {36, L"あっか", "akka"},
    {37, L"あっぱ", "appa"},
    {38, L"あっば", "abba"},
    {39, L"あっさ", "assa"},
    {40, L"あっちゃ", "atcha"},
    {41, L"まっち", "matchi"},
    {42, L"ん", "n'"},
    {43, L"かあ", "k&#257;"},
    {44, L"ねえ", "n&#275;"},
    {45, L"とお", "t&#333;"},
    {46, L"とう", "t&#333;"},
    {47, L"くう", "k&#363;"},
};

} // namespace

TEST(Romaji, EachRewriteRuleOnItsOwn)
{
    EXPECT_EQ(std::size(ruleCases), 47u);
    for (const RuleCase& c : ruleCases)
        EXPECT_EQ(ToRomaji(c.reading, Table()).ToStdString(wxConvUTF8), c.expected) << "rule " << c.rule;
}

TEST(Romaji, RomanisesReadings)
{
    for (const RomajiCase& c : romajiCases) {
        const wxString reading(c.reading);
        SCOPED_TRACE(reading.ToStdString(wxConvUTF8));
        EXPECT_EQ(ToRomaji(reading, Table()).ToStdString(wxConvUTF8), c.expected);
        // A call leaves nothing behind that could change the next one.
        EXPECT_EQ(ToRomaji(reading, Table()).ToStdString(wxConvUTF8), c.expected);
    }
}
