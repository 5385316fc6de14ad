/*
 * Fills a frame from the loaded XRC layouts and puts a missing window or control into an error
 * message, so that a constructor can stop early.
 */
#include "auxwindows/LayoutCheck.h"

#include "mainwindow/Messages.h"

#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

bool BuildFrameFromLayout(wxFrame* frame, wxWindow* parent, const wxString& name)
{
    // LoadObject fills the frame the caller has already made, so on false that frame still exists
    // and is the caller's to destroy.
    if (wxXmlResource::Get()->LoadObject(frame, parent, name, "wxFrame"))
        return true;
    ShowError(parent, wxString::Format("The layout file %s.xrc has no window named \"%s\", so this window "
                                       "cannot be opened. Reinstall the program's files.",
                                       name, name));
    return false;
}

void ReportMissingControl(const wxString& name, const wxString& controlName)
{
    ShowError(nullptr, wxString::Format("The layout file %s.xrc lacks the control %s, so this window cannot "
                                        "be opened. Reinstall the program's files.",
                                        name, controlName));
}
