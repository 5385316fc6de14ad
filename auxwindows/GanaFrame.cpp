// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxwindows/GanaFrame.h"

#include "auxwindows/AuxiliaryWindow.h"
#include "ui/LayoutCheck.h"

#include <wx/statbmp.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(GanaFrame, wxFrame)
wxEND_EVENT_TABLE()

GanaFrame::GanaFrame(wxWindow* parent)
{
    // Either early return leaves built false, which tells the opener to destroy the frame instead
    // of showing it.
    if (!BuildFrameFromLayout(this, parent, "GanaFrame"))
        return;
    chart = dynamic_cast<wxStaticBitmap*>(FindWindow(XRCID("ID_STATICBITMAP1")));
    if (chart == nullptr) {
        ReportMissingControl("GanaFrame", "ID_STATICBITMAP1 (static bitmap)");
        return;
    }
    FinishAuxiliaryWindow(*this);
    // This default place comes after the size has been limited and before the remembered place,
    // which may override it.
    PlaceBesideMainWindow(*this, parent);
    RememberBesideMainWindow(*this, parent);
    built = true;
}
