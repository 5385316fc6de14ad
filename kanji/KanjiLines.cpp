// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanji/KanjiLines.h"

#include "deck/CardPage.h"

#include <wx/translation.h>

namespace kanji {
namespace {

// Turns KanjiDetails into plain text and HTML, and kanji into link addresses and back. Joined and
// Figures supply the pieces that DetailsText puts on one line and DetailLines spreads over
// several. KanjiLinesHtml sets DetailsText beside a link made by KanjiLink, and KanjiOfLink
// recovers the kanji from that address. Both link functions rely on this one prefix, so they must
// go on sharing it.
const char* const linkPrefix = "kanji:";

wxString Joined(const std::vector<wxString>& texts, const wxString& separator)
{
    wxString joined;
    // The separator goes before a text only once something has been written, so none leads the
    // result and an empty list gives an empty string.
    for (const wxString& text : texts)
        joined << (joined.empty() ? "" : separator) << text;
    return joined;
}

} // namespace

// Stands outside the unnamed namespaces because a declaration inside one would name a separate,
// file-local function.
wxString GradeText(int grade);

namespace {

// Strokes, grade, level and frequency, those the kanji has.
std::vector<wxString> Figures(const KanjiDetails& details)
{
    std::vector<wxString> figures;
    if (details.strokes > 0)
        figures.push_back(wxString::Format(wxPLURAL("%d stroke", "%d strokes", details.strokes), details.strokes));
    // Tested by its text rather than by number, so a grade without a name, such as 0 or 7, is left
    // out.
    if (!GradeText(details.grade).empty())
        figures.push_back(GradeText(details.grade));
    if (details.level > 0)
        figures.push_back(wxString::Format(_("JLPT level %d"), details.level));
    if (details.frequency > 0)
        figures.push_back(wxString::Format(_("frequency %d"), details.frequency));
    return figures;
}

} // namespace

wxString KanjiLink(const wxString& literal)
{
    // Only the first character counts: 郵 (U+90F5) gives "kanji:37109".
    return literal.empty() ? wxString() : wxString::Format("%s%u", linkPrefix, static_cast<unsigned>(literal[0].GetValue()));
}

wxString KanjiOfLink(const wxString& href)
{
    wxString number;
    unsigned long code = 0;
    // ToULong fails unless the whole rest is a number, and the range is checked before the value
    // is narrowed to 32 bits.
    if (!href.StartsWith(linkPrefix, &number) || number.empty() || !number.ToULong(&code) || code == 0 ||
        code > 0x10FFFF)
        return wxString();
    const wxString literal(wxUniChar(static_cast<wxUint32>(code)));
    // A valid code point may still be no kanji: "kanji:65" is the letter A and gives an empty
    // string.
    return IsKanji(literal[0]) ? literal : wxString();
}

wxString GradeText(int grade)
{
    if (grade >= 1 && grade <= 6)
        return wxString::Format(_("grade %d"), grade);
    if (grade == 8)
        return _("secondary school");
    if (grade == 9 || grade == 10)
        return _("for names");
    return wxString();
}

wxString ReadingsText(const KanjiDetails& details)
{
    // A copy, so that the kun readings can be appended without changing details.
    std::vector<wxString> readings = details.onReadings;
    readings.insert(readings.end(), details.kunReadings.begin(), details.kunReadings.end());
    return Joined(readings, L"\u3001");
}

wxString MeaningsText(const KanjiDetails& details)
{
    return Joined(details.meanings, ", ");
}

std::vector<wxString> DetailLines(const KanjiDetails& details)
{
    std::vector<wxString> lines;
    if (!details.meanings.empty())
        lines.push_back(wxString::Format(_("Meanings: %s"), Joined(details.meanings, ", ")));
    if (!details.onReadings.empty())
        lines.push_back(wxString::Format(_("On: %s"), Joined(details.onReadings, L"\u3001")));
    if (!details.kunReadings.empty())
        lines.push_back(wxString::Format(_("Kun: %s"), Joined(details.kunReadings, L"\u3001")));
    // The figures share one line, so a kanji gives at most five lines.
    const wxString figures = Joined(Figures(details), ", ");
    if (!figures.empty())
        lines.push_back(figures);
    if (details.radical > 0)
        lines.push_back(wxString::Format(_("Radical %d"), details.radical));
    return lines;
}

wxString DetailsText(const KanjiDetails& details)
{
    // Semicolons part the groups because commas already separate meanings and figures. The radical
    // is not included here, unlike in DetailLines.
    std::vector<wxString> parts;
    if (!details.meanings.empty())
        parts.push_back(Joined(details.meanings, ", "));
    if (!details.onReadings.empty())
        parts.push_back(Joined(details.onReadings, L"\u3001"));
    if (!details.kunReadings.empty())
        parts.push_back(Joined(details.kunReadings, L"\u3001"));
    const std::vector<wxString> figures = Figures(details);
    if (!figures.empty())
        parts.push_back(Joined(figures, ", "));
    return Joined(parts, "; ");
}

wxString KanjiLinesHtml(const std::vector<KanjiDetails>& kanji)
{
    if (kanji.empty())
        return wxString();
    wxString html = "<br /><font size=\"4\" color=\"#000000\"><table align=\"center\" cellpadding=\"2\">";
    // Texts are escaped, but the address needs no escaping, being the prefix and digits.
    for (const KanjiDetails& details : kanji)
        html << "<tr><td valign=\"middle\"><a href=\"" << KanjiLink(details.literal) << "\"><font size=\"7\">"
             << EscapeHtml(details.literal) << "</font></a></td><td valign=\"middle\">"
             << EscapeHtml(DetailsText(details)) << "</td></tr>";
    return html + "</table></font>";
}

} // namespace kanji
