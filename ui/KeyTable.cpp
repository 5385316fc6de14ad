// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeyTable.h"

#include <wx/window.h>
#include <wx/xrc/xmlres.h>

void KeyTable::Add(std::initializer_list<KeyBinding> keys)
{
    for (const KeyBinding& key : keys)
        entries.emplace_back(key.modifiers, key.keyCode, XRCID(key.command));
}

void KeyTable::Install()
{
    installed = true;
    Set(entries);
}

void KeyTable::UseTypingKeys(bool typing)
{
    if (!installed)
        return;
    if (!typing) {
        Set(entries);
        return;
    }
    std::vector<wxAcceleratorEntry> kept;
    for (const wxAcceleratorEntry& entry : entries) {
        const bool withModifier = (entry.GetFlags() & (wxACCEL_CTRL | wxACCEL_ALT)) != 0;
        const int key = entry.GetKeyCode();
        if (withModifier || key == WXK_ESCAPE || (key >= WXK_F1 && key <= WXK_F24))
            kept.push_back(entry);
    }
    Set(kept);
}

void KeyTable::Set(const std::vector<wxAcceleratorEntry>& table)
{
    window.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(table.size()), table.data()));
}
