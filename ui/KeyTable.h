// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a window: each face adds its own, the window installs the
// whole table once. While a text field has the focus only the keys a field
// does not need for itself act (UseTypingKeys).
#pragma once

#include <wx/accel.h>

#include <initializer_list>
#include <vector>

class wxWindow;

struct KeyBinding {
    int modifiers; // wxACCEL_NORMAL, wxACCEL_CTRL, ...
    int keyCode;
    const char* command; // the XRC name of the command it sends
};

class KeyTable {
public:
    explicit KeyTable(wxWindow& window) : window(window) {}
    void Add(std::initializer_list<KeyBinding> keys);
    // Puts the table on the window; nothing acts before.
    void Install();
    // wxGTK looks a key up in the accelerator table before the focused text
    // field sees it, so "1" would rate the word instead of being typed:
    // while typing, only keys with Ctrl or Alt, Escape and the function
    // keys act.
    void UseTypingKeys(bool typing);
    // Keys of a mode of the window (the focus view's Escape): while set,
    // they act instead of the table's own keys on the same key; empty
    // gives the table its own keys back.
    void SetModeKeys(std::initializer_list<KeyBinding> keys);

private:
    void Set(const std::vector<wxAcceleratorEntry>& entries);
    void Apply();

    std::vector<wxAcceleratorEntry> modeEntries;
    bool typing = false;

    wxWindow& window;
    std::vector<wxAcceleratorEntry> entries;
    bool installed = false;
};
