// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LayoutCheck.h"

#include "ui/Messages.h"

#include <wx/frame.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

namespace {

// wxTRANSLATE only marks the text for the translators; the constant itself holds the English
// words.
const char* const auxiliaryConsequence = wxTRANSLATE("this window cannot be opened");

} // namespace

wxString LayoutLacksWindowMessage(const wxString& name, const wxString& consequence)
{
    // TRANSLATORS: the last %s is what follows, such as "this window cannot be opened".
    return wxString::Format(_("The layout file %s.xrc has no window named \"%s\", so %s. Reinstall the program's files."),
                            name, name, consequence);
}

wxString LayoutLacksControlsMessage(const wxString& name, const std::vector<wxString>& controls,
                                    const wxString& consequence)
{
    // Each control starts a new indented line, the first one included, which is why the formats
    // below have no space or line end between the colon and the list.
    wxString list;
    for (const wxString& control : controls)
        list += "\n  " + control;
    // The number of controls picks the singular or plural form. Both take name, consequence and
    // list in this order, and a translation has to keep to it.
    return wxString::Format(wxPLURAL("The layout file %s.xrc lacks this control, so %s:%s\nReinstall the program's files.",
                                     "The layout file %s.xrc lacks these controls, so %s:%s\nReinstall the program's files.",
                                     controls.size()),
                            name, consequence, list);
}

bool BuildFrameFromLayout(wxFrame* frame, wxWindow* parent, const wxString& name)
{
    // Fills the frame object the caller made, which remains the caller's when this fails.
    if (wxXmlResource::Get()->LoadObject(frame, parent, name, "wxFrame"))
        return true;
    // The message gets parent as its owner, because frame has no window on the screen after a
    // failed load.
    ShowError(parent, LayoutLacksWindowMessage(name, wxGetTranslation(auxiliaryConsequence)));
    return false;
}

void ReportMissingControl(const wxString& name, const wxString& controlName)
{
    // The braces make a list of one, so the message takes its singular form.
    ShowError(nullptr, LayoutLacksControlsMessage(name, {controlName}, auxiliaryConsequence));
}
