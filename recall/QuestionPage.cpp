// SPDX-License-Identifier: GPL-3.0-or-later
#include "recall/QuestionPage.h"

namespace recall {

std::vector<wxString> QuestionPagePieces(const CardContent& card, RecallDirection direction)
{
    using namespace cardpage;
    std::vector<wxString> pieces{pageHead};
    if (direction == RecallDirection::englishToJapanese) {
        pieces.emplace_back(glossHead);
        for (const wxString& gloss : card.glosses) {
            pieces.push_back(EscapeHtml(gloss));
            pieces.emplace_back(glossEnd);
        }
        return pieces;
    }
    // A word written in kana only is asked by its reading, in the large type
    // of the written forms.
    const std::vector<wxString>& asked = card.writtenForms.empty() ? card.readings : card.writtenForms;
    for (const wxString& text : asked) {
        pieces.push_back(EscapeHtml(text));
        pieces.emplace_back(writtenFormEnd);
    }
    return pieces;
}

wxString QuestionPageText(const CardContent& card, RecallDirection direction)
{
    wxString page;
    for (const wxString& piece : QuestionPagePieces(card, direction))
        page += piece;
    return page;
}

} // namespace recall
