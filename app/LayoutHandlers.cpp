// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LayoutHandlers.h"

#include "ui/DesktopLook.h"

#include <wx/choice.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

namespace {

// A choice from the same properties as the stock handler reads (items,
// selection, style and the common window properties), built in another
// order: made empty, told to lay out only the item it shows, then filled.
// GTK otherwise lays out every item again for each one put in and at every
// size request; for the 54 parts of speech that was about a fifth of the
// main window's build and show.
class ChoiceHandler : public wxXmlResourceHandler {
public:
    ChoiceHandler()
    {
        XRC_ADD_STYLE(wxCB_SORT);
        AddWindowStyles();
    }

    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, "wxChoice"); }

    wxObject* DoCreateResource() override
    {
        XRC_MAKE_INSTANCE(control, wxChoice)
        control->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), 0, nullptr, GetStyle(),
                        wxDefaultValidator, GetName());
        LayOutShownItemOnly(*control);
        control->Append(Items());
        const long selection = GetLong("selection", -1);
        if (selection != -1)
            control->SetSelection(static_cast<int>(selection));
        SetupWindow(control);
        return control;
    }

private:
    wxArrayString Items()
    {
        wxArrayString items;
        const wxXmlNode* content = GetParamNode("content");
        for (const wxXmlNode* item = content != nullptr ? content->GetChildren() : nullptr; item != nullptr;
             item = item->GetNext()) {
            if (item->GetType() != wxXML_ELEMENT_NODE || item->GetName() != "item")
                continue;
            // Translated where the resource asks for it, with no other
            // change: an underscore in an item is no mnemonic.
            items.Add(GetNodeText(item, wxXRC_TEXT_NO_ESCAPE));
        }
        return items;
    }
};

} // namespace

void InitLayoutHandlers()
{
    wxXmlResource::Get()->InitAllHandlers();
    // In front, so that it is asked before the stock choice handler.
    wxXmlResource::Get()->InsertHandler(new ChoiceHandler);
}
