// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/CardPageFace.h"

#include "deck/CardPage.h"
#include "desktop/CardZoom.h"
#include "desktop/Contrast.h"
#include "store/FeatureSettings.h"
#include "ui/DesktopLook.h"
#include "ui/KeyTable.h"
#include "ui/MenuItems.h"

#include <wx/frame.h>
#include <wx/html/htmlproc.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace {

const char* const followsThemeSetting = "card.follows_theme";

wxString HtmlColour(const Rgb& colour)
{
    return wxColour(colour.red, colour.green, colour.blue).GetAsString(wxC2S_HTML_SYNTAX);
}

Rgb ToRgb(const wxColour& colour)
{
    return {colour.Red(), colour.Green(), colour.Blue()};
}

} // namespace

// Every page the card shows passes through it before it is parsed: while
// it follows the theme, the program's own colours become the theme's;
// otherwise the page goes through as it came, byte for byte. It keeps the
// last page it was given, so that the page on display can be shown again
// in the other colours; wx skips a disabled processor, so it stays enabled
// and keeps its own choice.
class CardColourProcessor : public wxHtmlProcessor {
public:
    void Follow(bool follow) { following = follow; }

    wxString Process(const wxString& text) const override
    {
        // A change of fonts lays out the page again from the parser's
        // text, which is this processor's own output: it goes through as
        // it is.
        if (!lastOutput.empty() && text == lastOutput)
            return text;
        lastPage = text;
        if (!following) {
            lastOutput.clear();
            return text;
        }
        const CardPalette palette = ThemeCardPalette(ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
                                                     ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
        lastOutput =
            RecolourPage(text, {HtmlColour(palette.background), HtmlColour(palette.text), HtmlColour(palette.muted)});
        return lastOutput;
    }

    const wxString& LastPage() const { return lastPage; }

private:
    mutable wxString lastPage;
    mutable wxString lastOutput;
    bool following = false;
};

CardPageFace::CardPageFace(StudyHost& host) : host(host), controls(host.Controls())
{
    ShowClassicScrollBars(*controls.cardPage);
    normalFontSize = wxNORMAL_FONT->GetPointSize();
    fontSize = cardzoom::FontSize(normalFontSize, cardzoom::normal);
    zoom = cardzoom::Read(host.Database());
    if (zoom != cardzoom::normal)
        ApplyZoom();
    colours = new CardColourProcessor;
    controls.cardPage->AddProcessor(colours);
    followsTheme = ReadIntSetting(host.Database(), followsThemeSetting, 0) != 0;
    if (followsTheme)
        FollowTheme(true, KeepChoice::no);
    // A theme changed while the program runs: the card in its colours.
    host.Frame().Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        if (followsTheme)
            FollowTheme(true, KeepChoice::no);
        event.Skip();
    });
    controls.cardPage->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        ApplyZoom();
        event.Skip();
    });
    // Where plus is Shift+= (most layouts), GTK reports Ctrl+plus as
    // Ctrl+Shift+=; Ctrl+= alone counts too, as in web browsers.
    host.Keys().Add({
        {wxACCEL_NORMAL, WXK_PAGEUP, "key_page_up"},   {wxACCEL_NORMAL, WXK_PAGEDOWN, "key_page_down"},
        {wxACCEL_CTRL, '+', "key_zoom_in"},            {wxACCEL_CTRL | wxACCEL_SHIFT, '+', "key_zoom_in"},
        {wxACCEL_CTRL, '=', "key_zoom_in"},            {wxACCEL_CTRL | wxACCEL_SHIFT, '=', "key_zoom_in"},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, "key_zoom_in"},
        {wxACCEL_CTRL, '-', "key_zoom_out"},           {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, "key_zoom_out"},
        {wxACCEL_CTRL, '0', "key_zoom_reset"},         {wxACCEL_CTRL, WXK_NUMPAD0, "key_zoom_reset"},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'D', "menu_card_follows_theme"},
    });
    wxFrame& frame = host.Frame();
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Scroll(-1); }, XRCID("key_page_up"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Scroll(1); }, XRCID("key_page_down"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomTo(cardzoom::Larger(zoom)); }, XRCID("key_zoom_in"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomTo(cardzoom::Smaller(zoom)); }, XRCID("key_zoom_out"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomTo(cardzoom::normal); }, XRCID("key_zoom_reset"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { FollowTheme(!followsTheme, KeepChoice::yes); },
               XRCID("menu_card_follows_theme"));
    ShowThemeMark();
}

wxString CardPageFace::PageEndOf(const CardContent& card) const
{
    wxString end;
    for (const PageEnd& pageEnd : pageEnds)
        end += pageEnd(card);
    return end;
}

void CardPageFace::ApplyZoom()
{
    // The HTML window's own sizes grow from the desktop's normal font; all
    // seven page sizes follow the one base size, so the page's proportions
    // stay. The page on display is laid out again in the new sizes, which
    // costs a layout: only when the size changes.
    const int height = controls.cardPage->GetSize().y;
    const int size = cardzoom::FontSize(normalFontSize, cardzoom::ZoomForCardHeight(zoom, height));
    if (size == fontSize)
        return;
    fontSize = size;
    controls.cardPage->SetStandardFonts(size);
}

void CardPageFace::FollowTheme(bool follow, KeepChoice keep)
{
    followsTheme = follow;
    ShowThemeMark();
    colours->Follow(follow);
    // The page on display again, in its new colours.
    if (!colours->LastPage().empty())
        controls.cardPage->SetPage(colours->LastPage());
    // As with the zoom, a read-only file keeps the choice for this session.
    if (keep == KeepChoice::yes && !host.Database().IsReadOnly())
        host.Guarded([this] { WriteIntSetting(host.Database(), followsThemeSetting, followsTheme ? 1 : 0); });
}

void CardPageFace::ShowThemeMark()
{
    // The View menu's mark says the choice, whether it came from the item,
    // its key or the start.
    if (wxMenuItem* item = FindMenuItem(host.Frame(), "menu_card_follows_theme"))
        item->Check(followsTheme);
}

void CardPageFace::ZoomTo(int percent)
{
    if (percent == zoom)
        return;
    zoom = percent;
    ApplyZoom();
    // A read-only file was reported at start-up; the size then lasts for
    // this session only.
    if (!host.Database().IsReadOnly())
        host.Guarded([this] { cardzoom::Write(host.Database(), zoom); });
}

void CardPageFace::Scroll(int pages)
{
    wxHtmlWindow* page = controls.cardPage;
    int x = 0, y = 0, unitX = 0, unitY = 0;
    page->GetViewStart(&x, &y);
    page->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    // A page less one line, so that the line at the edge stays in view.
    const int units = std::max(1, page->GetClientSize().y / unitY - 1);
    page->Scroll(x, std::max(0, y + pages * units));
}
