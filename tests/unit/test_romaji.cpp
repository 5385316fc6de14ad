#include "kana/Romaji.h"

#include <gtest/gtest.h>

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

} // namespace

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
