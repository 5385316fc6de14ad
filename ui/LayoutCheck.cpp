// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LayoutCheck.h"

#include "ui/Messages.h"

#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

namespace {

const char* const auxiliaryConsequence = "this window cannot be opened";

} // namespace

wxString LayoutLacksWindowMessage(const wxString& name, const wxString& consequence)
{
    return wxString::Format("The layout file %s.xrc has no window named \"%s\", so %s. Reinstall the program's files.",
                            name, name, consequence);
}

wxString LayoutLacksControlsMessage(const wxString& name, const std::vector<wxString>& controls,
                                    const wxString& consequence)
{
    wxString list;
    for (const wxString& control : controls)
        list += "\n  " + control;
    return wxString::Format("The layout file %s.xrc lacks %s, so %s:%s\nReinstall the program's files.", name,
                            controls.size() == 1 ? "this control" : "these controls", consequence, list);
}

bool BuildFrameFromLayout(wxFrame* frame, wxWindow* parent, const wxString& name)
{
    if (wxXmlResource::Get()->LoadObject(frame, parent, name, "wxFrame"))
        return true;
    ShowError(parent, LayoutLacksWindowMessage(name, auxiliaryConsequence));
    return false;
}

void ReportMissingControl(const wxString& name, const wxString& controlName)
{
    ShowError(nullptr, LayoutLacksControlsMessage(name, {controlName}, auxiliaryConsequence));
}
