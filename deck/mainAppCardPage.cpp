// SPDX-License-Identifier: GPL-3.0-or-later
// Showing one word as the card: the rating colours, the HTML page and the
// example-sentence search.
#include "ui/Settings.h"
#include "deck/CardPage.h"
#include "deck/ExampleSearch.h"
#include "desktop/Contrast.h"
#include "ui/Accessible.h"
#include "ui/Browser.h"
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"
#include "store/Statements.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace {

const wxColour faceColour()
{
    return wxColour(212, 208, 199, 255);
}

// Yellow stands out on every GTK theme we tried and keeps the dark label
// readable.
const wxColour highlightColour()
{
    return *wxStockGDI::GetColour(wxStockGDI::COLOUR_YELLOW);
}

wxColour ReadableLabelOn(const wxColour& background)
{
    const Rgb text = ReadableTextOn({background.Red(), background.Green(), background.Blue()});
    return wxColour(text.red, text.green, text.blue);
}

} // namespace

void mainApp::HighlightRating(int rating)
{
    wxButton* const buttons[] = {rate1Button, rate2Button, rate3Button, rate4Button};
    for (int n = 1; n <= 4; ++n) {
        wxButton* button = buttons[n - 1];
        const wxColour background = n == rating ? highlightColour() : faceColour();
        button->SetBackgroundColour(background);
        // The theme's label colour is made for the theme's own button face:
        // light on a dark theme, where it would vanish on these light faces.
        button->SetForegroundColour(ReadableLabelOn(background));
        button->Refresh();
        ReportChecked(*button, n == rating ? Checked::yes : Checked::no);
    }
}

void mainApp::RenderCard(const CardData& card, bool openExampleSearch)
{
    if (card.hasRating)
        HighlightRating(card.rating);
    // One SetPage with the whole text: appending piece by piece would parse
    // and lay out the growing page again for every piece.
    cardPage->SetPage(CardPageText(card.content,
                                   [this](const wxString& reading, wxString& romaji) {
                                       if (!romajiBox->GetValue())
                                           return false;
                                       romaji = ToRomaji(reading);
                                       return true;
                                   }) +
                      faces->cardPage.PageEndOf(card.content));
    SayCardPage(*cardPage);
    if (!openExampleSearch)
        return;
    for (const wxString& reading : card.content.readings) {
        if (exampleSearchBox->GetValue())
            OpenInBrowser(ExampleSearchUrl(settings::exampleSearchSite, reading));
    }
}

void mainApp::OnRomajiClick(wxCommandEvent&)
{
    // The same card again: no view counted, no example search opened.
    Guarded([this] {
        if (session.WordOnDisplay())
            ShowView(session.Redraw());
    });
}

void mainApp::ClearCard()
{
    HighlightRating(0);
    cardPage->SetPage("<html><body bgcolor=\"#f3f3f3\"><p align=\"center\"><font size=\"5\"><br>" +
                      _("No word is left in this deck.") + "</font><br><font color=\"#6D7B8D\">" +
                      _("Choose another deck to go on.") + "</font></p></body></html>");
    SayCardPage(*cardPage);
    viewCountText->SetLabel(_("Viewed: -"));
}
