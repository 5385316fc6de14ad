// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a window: each face adds its own, the window installs the
// whole table once. While a text field has the focus only the keys a field
// does not need for itself act (UseTypingKeys).
//
// The menu bar shows the keys beside its items ("\tCtrl+Q" in the layout)
// but this table alone makes them act: wxGTK would install each shown key
// as a GTK accelerator of its own, which acts after the focused control
// has passed a key on, and so would rate a word with "1" from a control
// that does not type digits while the table lends them to typing.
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
    // Puts the table on the window; nothing acts before. The keys its menu
    // bar shows act through the table from then on, not as GTK's own.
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
    // Every key added, for the menu bar's shown keys to be checked against.
    const std::vector<wxAcceleratorEntry>& Entries() const { return entries; }

private:
    void Set(const std::vector<wxAcceleratorEntry>& entries);
    void Apply();

    std::vector<wxAcceleratorEntry> modeEntries;
    bool typing = false;

    wxWindow& window;
    std::vector<wxAcceleratorEntry> entries;
    bool installed = false;
};
