// The HTML text of a card page. Texts from the database go into the page as
// they are: glosses may carry markup that is meant to take effect.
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

// The romanised form of a reading, or nothing when romaji are not shown;
// asked once per reading, in reading order.
using RomajiForReading = std::function<bool(const wxString& reading, wxString& romaji)>;

// The page as the sequence of texts it is made of, page head first.
std::vector<wxString> CardPagePieces(const CardContent& card, const RomajiForReading& romajiFor);

// The whole page text: the pieces joined.
wxString CardPageText(const CardContent& card, const RomajiForReading& romajiFor);
