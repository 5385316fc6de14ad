// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DeferredControl.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

wxWindow* LoadControlAfter(const char* name, const char* className, wxWindow* after, const wxSizerFlags& flags)
{
    wxSizer* const sizer = after->GetContainingSizer();
    if (sizer == nullptr)
        return nullptr;
    wxWindow* control = nullptr;
    {
        // A missing object is reported by the return value alone, so the error wxWidgets would log
        // for it is dropped.
        wxLogNull quiet;
        control = dynamic_cast<wxWindow*>(wxXmlResource::Get()->LoadObject(after->GetParent(), name, className));
    }
    if (control == nullptr)
        return nullptr;
    // Counts up to and including after's own item: with after at index 2 the loop stops at 3, the
    // index to insert at.
    size_t place = 0;
    for (const wxSizerItem* item : sizer->GetChildren()) {
        ++place;
        if (item->GetWindow() == after)
            break;
    }
    sizer->Insert(place, control, flags);
    // The place in the sizer does not set the tab order; a new child would come last in it.
    control->MoveAfterInTabOrder(after);
    return control;
}
