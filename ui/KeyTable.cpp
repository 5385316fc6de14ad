// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeyTable.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// wxGTK gives each menu its GtkAccelGroup and adds it to the frame when the
// bar is attached; taken off the frame, the shown keys stay shown in the
// menus and GTK no longer acts on them.
void LeaveMenuKeysToTable(wxWindow& window)
{
    auto* frame = dynamic_cast<wxFrame*>(&window);
    wxMenuBar* bar = frame == nullptr ? nullptr : frame->GetMenuBar();
    if (bar == nullptr || frame->GetHandle() == nullptr)
        return;
    for (size_t n = 0; n < bar->GetMenuCount(); ++n) {
        // A menu without a group of its own has nothing to take off.
        if (GtkAccelGroup* group = bar->GetMenu(n)->m_accel)
            gtk_window_remove_accel_group(GTK_WINDOW(frame->GetHandle()), group);
    }
}

} // namespace

void KeyTable::Add(std::initializer_list<KeyBinding> keys)
{
    // Only collects: keys added after Install act from the next Apply on, which UseTypingKeys and
    // SetModeKeys also call.
    for (const KeyBinding& key : keys)
        entries.emplace_back(key.modifiers, key.keyCode, XRCID(key.command));
}

void KeyTable::Install()
{
    installed = true;
    LeaveMenuKeysToTable(window);
    Apply();
}

void KeyTable::UseTypingKeys(bool typingNow)
{
    typing = typingNow;
    Apply();
}

void KeyTable::SetModeKeys(std::initializer_list<KeyBinding> keys)
{
    // The new keys replace the former mode's and are not added to them, so an empty list ends the
    // mode.
    modeEntries.clear();
    for (const KeyBinding& key : keys)
        modeEntries.emplace_back(key.modifiers, key.keyCode, XRCID(key.command));
    Apply();
}

void KeyTable::Apply()
{
    // Typing state and mode keys set before Install are remembered and take effect with it.
    if (!installed)
        return;
    auto takenByMode = [this](const wxAcceleratorEntry& entry) {
        // Modifiers and key must both match; the command plays no part. A mode's plain Escape
        // leaves Ctrl+Escape to the table.
        return std::any_of(modeEntries.begin(), modeEntries.end(), [&entry](const wxAcceleratorEntry& mode) {
            return mode.GetFlags() == entry.GetFlags() && mode.GetKeyCode() == entry.GetKeyCode();
        });
    };
    // The mode's keys are taken over unfiltered, so they act while typing too.
    std::vector<wxAcceleratorEntry> kept = modeEntries;
    for (const wxAcceleratorEntry& entry : entries) {
        // Shift is left out on purpose, as it types capitals and signs. While typing, "1" and
        // Shift+1 are dropped, whereas Ctrl+1 and F5 stay.
        const bool withModifier = (entry.GetFlags() & (wxACCEL_CTRL | wxACCEL_ALT)) != 0;
        const int key = entry.GetKeyCode();
        const bool typingKey = withModifier || key == WXK_ESCAPE || (key >= WXK_F1 && key <= WXK_F24);
        if ((!typing || typingKey) && !takenByMode(entry))
            kept.push_back(entry);
    }
    Set(kept);
}

void KeyTable::Set(const std::vector<wxAcceleratorEntry>& table)
{
    // Replaces the window's whole table, so Apply builds the full list each time.
    window.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(table.size()), table.data()));
}
