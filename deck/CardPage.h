// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML text of a card page. Texts from the database are escaped where
// they go into the page, so that "<>" in a gloss shows as it stands and a
// file's text cannot add markup of its own; the romanised readings are HTML
// already (character references for the macrons) and go in as they are.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

namespace cardpage {

extern const char* const pageHead;
extern const char* const writtenFormEnd;
extern const char* const readingsStart;
extern const char* const readingHead;
extern const char* const lineEnd;
extern const char* const romajiHead;
extern const char* const glossHead;
extern const char* const glossEnd;

} // namespace cardpage

struct CardContent {
    std::vector<wxString> writtenForms;
    std::vector<wxString> readings;
    std::vector<wxString> glosses;
};

// Text as HTML shows it: &, <, > and both quotes as character references.
wxString EscapeHtml(const wxString& text);

// The romanised form of a reading, or nothing when romaji are not shown;
// asked once per reading, in reading order.
using RomajiForReading = std::function<bool(const wxString& reading, wxString& romaji)>;

// The page as the sequence of texts it is made of, page head first.
std::vector<wxString> CardPagePieces(const CardContent& card, const RomajiForReading& romajiFor);

// The whole page text: the pieces joined.
wxString CardPageText(const CardContent& card, const RomajiForReading& romajiFor);

// The colours of a page that follows the desktop's theme, as HTML colours
// ("#rrggbb").
struct CardPageColours {
    wxString background;
    wxString text;
    wxString muted;
};

// page with the program's own page colours (the light background, the
// black text, the grey romaji and notes) in colours. Only the attributes
// the program writes are changed: a text from the database has its quotes
// escaped, so no gloss can read as such an attribute.
wxString RecolourPage(const wxString& page, const CardPageColours& colours);
