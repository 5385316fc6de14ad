// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MenuItems.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

wxMenuItem* FindMenuItem(wxFrame& frame, const char* xrcName)
{
    wxMenuBar* bar = frame.GetMenuBar();
    // XRCID turns the name into the number the layout gave the item. The item found still belongs
    // to its menu.
    return bar == nullptr ? nullptr : bar->FindItem(XRCID(xrcName));
}

void FollowCommand(wxMenuItem& item, const wxCommandEvent& event)
{
    // The toolkit has already changed the mark for a click on the item itself; going on to the
    // flip below would undo it.
    if (event.GetEventObject() == item.GetMenu())
        return;
    // Another menu sent the command, so its copy has the new state and the event carries it here.
    if (dynamic_cast<wxMenu*>(event.GetEventObject()) != nullptr) {
        item.Check(event.IsChecked());
        return;
    }
    // A key: a radio item is chosen, a check item flips.
    item.Check(item.GetKind() == wxITEM_RADIO || !item.IsChecked());
}

std::unique_ptr<wxMenu> SettingsPopup(const wxMenu& menu)
{
    auto popup = std::make_unique<wxMenu>();
    // Kind of the item just passed, normal for anything that is not a setting. A separator is
    // copied only directly after a setting, so check, separator, command, separator, radio gives
    // one separator, not two.
    wxItemKind previous = wxITEM_NORMAL;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        const wxItemKind kind = item->GetKind();
        if (kind != wxITEM_CHECK && kind != wxITEM_RADIO) {
            // The groups of the menu stay apart.
            if (item->IsSeparator() && previous != wxITEM_NORMAL && popup->GetMenuItemCount() > 0)
                popup->AppendSeparator();
            previous = wxITEM_NORMAL;
            continue;
        }
        // The same id makes the copy send the same command as the original.
        wxMenuItem* copy = popup->Append(item->GetId(), item->GetItemLabel(), item->GetHelp(), kind);
        copy->Check(item->IsChecked());
        copy->Enable(item->IsEnabled());
        previous = kind;
    }
    const size_t count = popup->GetMenuItemCount();
    // A separator stays at the end when only plain commands followed the last setting.
    if (count > 0 && popup->FindItemByPosition(count - 1)->IsSeparator())
        popup->Destroy(popup->FindItemByPosition(count - 1));
    return popup;
}
