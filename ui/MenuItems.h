// SPDX-License-Identifier: GPL-3.0-or-later
// The items of the main window's menu bar, found by their XRC names as the
// controls are. A face whose setting is a check item binds the item's
// command and reads the check mark, as it read a check box before.
#pragma once

class wxFrame;
class wxMenuItem;

// Nullptr when the window has no menu bar or the bar lacks the item, as a
// layout without a control gave nullptr for it.
wxMenuItem* FindMenuItem(wxFrame& frame, const char* xrcName);

