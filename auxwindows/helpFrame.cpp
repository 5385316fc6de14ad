// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxwindows/helpFrame.h"

#include "auxwindows/AuxiliaryWindow.h"
#include "auxwindows/WindowMemory.h"
#include "ui/LayoutCheck.h"

#include <wx/html/htmlwin.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(helpFrame, wxFrame)
wxEND_EVENT_TABLE()

helpFrame::helpFrame(wxWindow* parent)
{
    if (!BuildFrameFromLayout(this, parent, "helpFrame"))
        return;
    // Both controls are looked up before either is tested, so htmlWindow may be set although the
    // title is missing.
    title = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ID_STATICTEXT1")));
    htmlWindow = dynamic_cast<wxHtmlWindow*>(FindWindow(XRCID("ID_HTMLWINDOW1")));
    if (title == nullptr) {
        ReportMissingControl("helpFrame", "ID_STATICTEXT1 (static text)");
        return;
    }
    if (htmlWindow == nullptr) {
        ReportMissingControl("helpFrame", "ID_HTMLWINDOW1 (HTML window)");
        return;
    }
    FinishAuxiliaryWindow(*this);
    RememberWindow(*this);
    // A flag of its own is needed because a found htmlWindow does not prove the frame complete; it
    // is set after both checks have passed.
    built = true;
}
