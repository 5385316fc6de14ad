// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a desktop: the Home and End keys, the minimum size that
// keeps every control in view, and the program's icon. The card page's own
// keys are faces/CardPageFace's.
#include "ui/DesktopLook.h"
#include "mainwindow/mainApp.h"

#include <wx/html/htmlwin.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/translation.h>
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

void mainApp::StepToEnd(bool last)
{
    if (session.Size() <= 0)
        return;
    // Going to the last card moves forward as Next does and may open the
    // example search; going to the first moves back, as Previous does.
    Guarded([&] {
        ShowView(session.MoveTo(last ? session.Size() - 1 : 0, CountView::yes,
                                last ? OpenExampleSearch::yes : OpenExampleSearch::no));
    });
}

void mainApp::FitMinimumSize()
{
    // Room for the largest deck and view count a dictionary gives.
    positionText->SetMinSize(ReservedSize(positionText, "8888888"));
    deckSizeText->SetMinSize(ReservedSize(deckSizeText, "8888888"));
    viewCountText->SetMinSize(ReservedSize(viewCountText, wxString::Format(_("Viewed: %d"), 88888)));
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
