// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxwindows/NihongoFrame.h"

#include "ui/WorkingDirectory.h"
#include "auxwindows/AuxiliaryWindow.h"
#include "auxwindows/WindowMemory.h"
#include "ui/LayoutCheck.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

wxBEGIN_EVENT_TABLE(NihongoFrame, wxFrame)
wxEND_EVENT_TABLE()

NihongoFrame::NihongoFrame(wxWindow* parent)
{
    if (!BuildFrameFromLayout(this, parent, "NihongoFrame"))
        return;
    // The cast gives null both when the control is absent and when it has another class, so the
    // one test below covers both.
    wxHtmlWindow* found = dynamic_cast<wxHtmlWindow*>(FindWindow(XRCID("ID_HTMLWINDOW1")));
    if (found == nullptr) {
        ReportMissingControl("NihongoFrame", "ID_HTMLWINDOW1 (HTML window)");
        return;
    }
    // IsBuilt tests this pointer, so it is set only once the control is known to be there.
    htmlWindow = found;
    FinishAuxiliaryWindow(*this);
    // Runs after the size has been limited, so that a remembered place has the last word. Unlike
    // the kana chart, this window is not moved aside when it covers the main window.
    RememberWindow(*this);
    const wxString page = InWorkingDirectory("nihongo.htm");
    if (wxFileExists(page)) {
        htmlWindow->LoadPage(page);
    } else {
        // wxHtmlWindow shows a blank window for a page it cannot load;
        // say why instead.
        htmlWindow->SetPage(wxString::Format(
            _("<html><body><h3>The notes page is missing</h3><p>The file <b>%s</b> was not found. "
              "Reinstall the program's files to get the notes back.</p></body></html>"),
            page));
    }
}
