// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/ExampleSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks that a reading becomes one query value in a sentence search address, whatever characters
// it holds. Both tests run over the same table: the first compares the exact encoding and the full
// address, the second counts the delimiters left in the finished address.
const char* const site = "https://tatoeba.org";
const char* const searchPrefix = "https://tatoeba.org/eng/sentences/search?from=jpn&to=eng&query=";

struct EncodingCase {
    const wchar_t* reading;
    const char* encoded;
};

const EncodingCase encodingCases[] = {
    {L"がっこう", "%E3%81%8C%E3%81%A3%E3%81%93%E3%81%86"},
    {L"コーヒー", "%E3%82%B3%E3%83%BC%E3%83%92%E3%83%BC"},
    // Outside the basic plane: four UTF-8 bytes, not two surrogates.
    {L"\U00020BB7", "%F0%A0%AE%B7"},
    // Each of these would end the value, add a key or cut the address.
    {L"&", "%26"},
    {L"#", "%23"},
    {L"?", "%3F"},
    {L"+", "%2B"},
    {L" ", "%20"},
    {L"%", "%25"},
    {L"/", "%2F"},
    {L"=", "%3D"},
    {L"a&to=x#y", "a%26to%3Dx%23y"},
    {L"%E3", "%25E3"},
    // The unreserved characters stay as they are.
    {L"AZaz09-._~", "AZaz09-._~"},
    {L"", ""},
};

TEST(ExampleSearch, ReadingIsPercentEncodedAsUtf8)
{
    for (const EncodingCase& c : encodingCases) {
        const wxString reading(c.reading);
        // Converted explicitly to UTF-8, so a failure shows the reading whatever the locale.
        SCOPED_TRACE(reading.ToStdString(wxConvUTF8));
        EXPECT_EQ(PercentEncode(reading), c.encoded);
        EXPECT_EQ(ExampleSearchUrl(site, reading), wxString(searchPrefix) + c.encoded);
    }
}

TEST(ExampleSearch, NoReadingAddsKeysOrCutsTheAddress)
{
    for (const EncodingCase& c : encodingCases) {
        const std::string url = ExampleSearchUrl(site, c.reading).ToStdString(wxConvUTF8);
        SCOPED_TRACE(url);
        EXPECT_EQ(std::count(url.begin(), url.end(), '?'), 1);
        // The fixed prefix alone has one '?', two '&' and three '='. An unescaped "a&to=x#y" would
        // raise the last two to three and four.
        EXPECT_EQ(std::count(url.begin(), url.end(), '&'), 2);
        EXPECT_EQ(std::count(url.begin(), url.end(), '='), 3);
        EXPECT_EQ(url.find('#'), std::string::npos);
        EXPECT_EQ(url.find(' '), std::string::npos);
        EXPECT_EQ(url.find('+'), std::string::npos);
    }
}

} // namespace
