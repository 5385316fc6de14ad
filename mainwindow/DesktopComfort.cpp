// The main window on a desktop: the card's zoom keys and its kept size,
// a scroll bar that shows whenever the card is longer than its window, the
// Page, Home and End keys, the minimum size that keeps every control in
// view, and the program's icon.
#include "desktop/CardZoom.h"
#include "mainwindow/DesktopLook.h"
#include "mainwindow/mainApp.h"

#include <wx/html/htmlwin.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace {

// The widest text each growing label of the window will show, so that the
// minimum size leaves room for it.
wxSize ReservedSize(const wxStaticText* label, const wxString& widest)
{
    const wxSize text = label->GetTextExtent(widest);
    return {std::max(text.x, label->GetMinSize().x), -1};
}

} // namespace

void mainApp::SetUpDesktopKeys()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepToEnd(false); }, XRCID("key_first_card"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepToEnd(true); }, XRCID("key_last_card"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ScrollCard(-1); }, XRCID("key_page_up"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ScrollCard(1); }, XRCID("key_page_down"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomCard(cardzoom::Larger(cardZoom)); }, XRCID("key_zoom_in"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomCard(cardzoom::Smaller(cardZoom)); }, XRCID("key_zoom_out"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomCard(cardzoom::normal); }, XRCID("key_zoom_reset"));
}

void mainApp::SetUpCardPage()
{
    ShowClassicScrollBars(*cardPage);
    cardZoom = cardzoom::Read(db);
    if (cardZoom != cardzoom::normal)
        ApplyCardZoom();
}

void mainApp::ApplyCardZoom()
{
    // The HTML window's own sizes grow from the desktop's normal font; all
    // seven page sizes follow the one base size, so the page's proportions
    // stay. The page on display is laid out again in the new sizes.
    cardPage->SetStandardFonts(cardzoom::FontSize(wxNORMAL_FONT->GetPointSize(), cardZoom));
}

void mainApp::ZoomCard(int percent)
{
    if (percent == cardZoom)
        return;
    cardZoom = percent;
    ApplyCardZoom();
    // A read-only file was reported at start-up; the size then lasts for
    // this session only.
    if (!db.IsReadOnly())
        Guarded([this] { cardzoom::Write(db, cardZoom); });
}

void mainApp::ScrollCard(int pages)
{
    int x = 0, y = 0, unitX = 0, unitY = 0;
    cardPage->GetViewStart(&x, &y);
    cardPage->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    // A page less one line, so that the line at the edge stays in view.
    const int units = std::max(1, cardPage->GetClientSize().y / unitY - 1);
    cardPage->Scroll(x, std::max(0, y + pages * units));
}

void mainApp::StepToEnd(bool last)
{
    if (deckSize <= 0)
        return;
    // Going to the last card moves forward as Next does and may open the
    // example search; going to the first moves back, as Previous does.
    Guarded([&] { ShowView(session.MoveTo(last ? deckSize - 1 : 0, true, last)); });
}

void mainApp::FitMinimumSize()
{
    // Room for the largest deck and view count a dictionary gives.
    positionText->SetMinSize(ReservedSize(positionText, "8888888"));
    deckSizeText->SetMinSize(ReservedSize(deckSizeText, "8888888"));
    viewCountText->SetMinSize(ReservedSize(viewCountText, "Viewed: 88888"));
    // The card may shrink to a few lines; the page then scrolls.
    cardPage->SetMinSize(wxSize(-1, 120));
    wxSize minimum = panel->GetSizer()->GetMinSize();
    if (toolBar != nullptr)
        minimum.IncTo(wxSize(toolBar->GetBestSize().x, 0));
    SetMinClientSize(minimum);
    panel->Layout();
}

void mainApp::ShowIcon()
{
    ShowProgramIcon(*this);
}
