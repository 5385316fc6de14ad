// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/CardPageFace.h"

#include "desktop/CardZoom.h"
#include "ui/DesktopLook.h"
#include "ui/KeyTable.h"

#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

CardPageFace::CardPageFace(StudyHost& host) : host(host), controls(host.Controls())
{
    ShowClassicScrollBars(*controls.cardPage);
    zoom = cardzoom::Read(host.Database());
    if (zoom != cardzoom::normal)
        ApplyZoom();
    // Where plus is Shift+= (most layouts), GTK reports Ctrl+plus as
    // Ctrl+Shift+=; Ctrl+= alone counts too, as in web browsers.
    host.Keys().Add({
        {wxACCEL_NORMAL, WXK_PAGEUP, "key_page_up"},   {wxACCEL_NORMAL, WXK_PAGEDOWN, "key_page_down"},
        {wxACCEL_CTRL, '+', "key_zoom_in"},            {wxACCEL_CTRL | wxACCEL_SHIFT, '+', "key_zoom_in"},
        {wxACCEL_CTRL, '=', "key_zoom_in"},            {wxACCEL_CTRL | wxACCEL_SHIFT, '=', "key_zoom_in"},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, "key_zoom_in"},
        {wxACCEL_CTRL, '-', "key_zoom_out"},           {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, "key_zoom_out"},
        {wxACCEL_CTRL, '0', "key_zoom_reset"},         {wxACCEL_CTRL, WXK_NUMPAD0, "key_zoom_reset"},
    });
    wxFrame& frame = host.Frame();
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Scroll(-1); }, XRCID("key_page_up"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Scroll(1); }, XRCID("key_page_down"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomTo(cardzoom::Larger(zoom)); }, XRCID("key_zoom_in"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomTo(cardzoom::Smaller(zoom)); }, XRCID("key_zoom_out"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomTo(cardzoom::normal); }, XRCID("key_zoom_reset"));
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
    // stay. The page on display is laid out again in the new sizes.
    controls.cardPage->SetStandardFonts(cardzoom::FontSize(wxNORMAL_FONT->GetPointSize(), zoom));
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
