// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/CardPage.h"

namespace cardpage {

// The size 8 font opened here stays open past the written forms and is closed by the tag that
// starts glossHead. The colours in these strings are also search keys for RecolourPage, so a
// change here has to be repeated there.
const char* const pageHead = "<html><body BGCOLOR=\"#f3f3f3\"><p align=\"center\"><font size=\"8\">";
const char* const writtenFormEnd = "<br />";
const char* const readingsStart = "<br />";
const char* const readingHead = "<font size=\"8\" color=\"#000000\">";
const char* const lineEnd = "</font><br />";
const char* const romajiHead = "<font size=\"5\" color=\"#6D7B8D\">";
const char* const glossHead = "</font><font size=\"5\" color=\"#000000\"><hr style=\"width: 350px\"><center>";
const char* const glossEnd = "<hr style=\"width: 350px\"><center><br />";

} // namespace cardpage

// Works in a single pass, so the ampersands it adds are not escaped again, but a second call on
// the result would turn &lt; into &amp;lt;.
wxString EscapeHtml(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::vector<wxString> CardPagePieces(const CardContent& card, const RomajiForReading& romajiFor)
{
    using namespace cardpage;
    std::vector<wxString> pieces;
    // Three fixed pieces, two per written form and gloss, and up to six per reading, three of them
    // for romaji: one form, two readings and three glosses reserve 3 + 2 + 12 + 6 = 23.
    pieces.reserve(3 + 2 * card.writtenForms.size() + 6 * card.readings.size() + 2 * card.glosses.size());
    pieces.emplace_back(pageHead);
    for (const wxString& form : card.writtenForms) {
        pieces.push_back(EscapeHtml(form));
        pieces.emplace_back(writtenFormEnd);
    }
    pieces.emplace_back(readingsStart);
    for (const wxString& reading : card.readings) {
        pieces.emplace_back(readingHead);
        pieces.push_back(EscapeHtml(reading));
        pieces.emplace_back(lineEnd);
        wxString romaji;
        // An empty romajiFor, or one that returns false, leaves the reading without a romaji line.
        if (romajiFor && romajiFor(reading, romaji)) {
            pieces.emplace_back(romajiHead);
            pieces.push_back(romaji);
            pieces.emplace_back(lineEnd);
        }
    }
    pieces.emplace_back(glossHead);
    for (const wxString& gloss : card.glosses) {
        pieces.push_back(EscapeHtml(gloss));
        pieces.emplace_back(glossEnd);
    }
    return pieces;
}

wxString CardPageText(const CardContent& card, const RomajiForReading& romajiFor)
{
    wxString page;
    for (const wxString& piece : CardPagePieces(card, romajiFor))
        page += piece;
    return page;
}

// Works by exact text match on a copy. The result no longer holds the described colours once they
// are replaced, so a later change of theme must start from the original page.
wxString RecolourPage(const wxString& page, const CardPageColours& colours)
{
    struct Attribute {
        const char* described;
        wxString themed;
    };
    // Replace is case-sensitive, hence both spellings of bgcolor. EscapeHtml turns quotes in card
    // text into entities, so escaped text cannot match these patterns.
    const Attribute attributes[] = {
        {"BGCOLOR=\"#f3f3f3\"", "BGCOLOR=\"" + colours.background + "\""},
        {"bgcolor=\"#f3f3f3\"", "bgcolor=\"" + colours.background + "\""},
        {"color=\"#000000\"", "color=\"" + colours.text + "\""},
        {"color=\"#6D7B8D\"", "color=\"" + colours.muted + "\""},
    };
    wxString recoloured = page;
    for (const Attribute& attribute : attributes)
        recoloured.Replace(attribute.described, attribute.themed);
    // The page's text colour where no font tag names one.
    recoloured.Replace("<body ", "<body text=\"" + colours.text + "\" ", false);
    return recoloured;
}
