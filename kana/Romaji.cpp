// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana/Romaji.h"

#include <cstddef>
#include <iterator>

namespace {

struct RewriteRule {
    wxString oldText;
    wxString newText;
};

// Order matters, each rule working on the result of those before it: the
// digraphs must exist before a small tsu doubles them ("tCHA"), the doubled
// "CC" before it becomes "TCH", and the long vowels are merged last so that
// a digraph's vowel can take part ("KYOU"). Matching is case-sensitive on
// purpose: lower case marks a small kana, ん or っ.
void ApplyRewriteRules(wxString& text)
{
    // Built once: Replace takes wxStrings, and building 94 of them on every
    // call would cost more than the rewriting itself.
    static const RewriteRule rules[] = {
        {L"KIya", L"KYA"}, {L"KIyu", L"KYU"}, {L"KIyo", L"KYO"},
        {L"SHIya", L"SHA"}, {L"SHIyu", L"SHU"}, {L"SHIyo", L"SHO"},
        {L"CHIya", L"CHA"}, {L"CHIyu", L"CHU"}, {L"CHIyo", L"CHO"},
        {L"NIya", L"NYA"}, {L"NIyu", L"NYU"}, {L"NIyo", L"NYO"},
        {L"HIya", L"HYA"}, {L"HIyu", L"HYU"}, {L"HIyo", L"HYO"},
        {L"MIya", L"MYA"}, {L"MIyu", L"MYU"}, {L"MIyo", L"MYO"},
        {L"RIya", L"RYA"}, {L"RIyu", L"RYU"}, {L"RIyo", L"RYO"},
        {L"GIya", L"GYA"}, {L"GIyu", L"GYU"}, {L"GIyo", L"GYO"},
        {L"JIya", L"JA"}, {L"JIyu", L"JU"}, {L"JIyo", L"JO"},
        {L"BIya", L"BYA"}, {L"BIyu", L"BYU"}, {L"BIyo", L"BYO"},
        {L"PIya", L"PYA"}, {L"PIyu", L"PYU"}, {L"PIyo", L"PYO"},

        {L"tH", L"HH"}, {L"tT", L"TT"}, {L"tK", L"KK"}, {L"tP", L"PP"},
        {L"tB", L"BB"}, {L"tS", L"SS"}, {L"tC", L"CC"},
        {L"CCH", L"TCH"},

        // By now the only lower-case n left is the syllabic one.
        {L"n", L"N'"},

        // Numeric references rather than the letters themselves: the result
        // goes into an HTML page, and the references hold no letter for the
        // lower-casing to touch.
        {L"AA", L"&#257;"}, {L"EE", L"&#275;"}, {L"OO", L"&#333;"},
        {L"OU", L"&#333;"}, {L"UU", L"&#363;"},
    };
    static_assert(std::size(rules) == 47, "every rule, none left empty");

    // Replace with replaceAll scans left to right, resumes behind each match
    // and never rescans the text it inserted: the semantics the rules are
    // written for.
    for (const RewriteRule& rule : rules)
        text.Replace(rule.oldText, rule.newText, true);
}

// Enough for the joined values of nearly every reading in one allocation:
// most kana give one to three letters.
constexpr std::size_t expectedLettersPerKana = 3;

wxString LookUpAndJoin(const wxString& reading, const KanaTable& table)
{
    wxString joined;
    joined.reserve(reading.length() * expectedLettersPerKana);
    for (const wxUniChar character : reading) {
        // Characters outside the table, surrogate halves and characters beyond
        // the Basic Multilingual Plane included, simply find no entry.
        const auto entry = table.find(static_cast<int>(character.GetValue()));
        if (entry != table.end())
            joined += entry->second;
    }
    return joined;
}

// Only ASCII capitals: the self-mapped marks and anything else must come
// through as they are, whatever the locale's idea of lower case.
void LowerAsciiLetters(wxString& text)
{
    for (wxUniCharRef character : text) {
        const wxUniChar::value_type value = character.GetValue();
        if (value >= 'A' && value <= 'Z')
            character = wxUniChar(value - 'A' + 'a');
    }
}

} // namespace

wxString ToRomaji(const wxString& reading, const KanaTable& table)
{
    wxString romaji = LookUpAndJoin(reading, table);
    ApplyRewriteRules(romaji);
    LowerAsciiLetters(romaji);
    return romaji;
}
