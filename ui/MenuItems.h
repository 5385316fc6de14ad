// SPDX-License-Identifier: GPL-3.0-or-later
// The items of the main window's menu bar, found by their XRC names as the
// controls are. A face whose setting is a check item binds the item's
// command and reads the check mark, as it read a check box before.
#pragma once

#include <memory>

class wxCommandEvent;
class wxFrame;
class wxMenu;
class wxMenuItem;

// Nullptr when the window has no menu bar or the bar lacks the item, as a
// layout without a control gave nullptr for it.
wxMenuItem* FindMenuItem(wxFrame& frame, const char* xrcName);

// A setting's command comes from a click on its item (which has set the
// mark), from a copy of the item in the "Study options" popup, or from the
// key shown beside it (which leaves the mark alone): the item's mark is
// made to match what the learner asked for. A face calls this first in its
// handler, then reads the mark.
void FollowCommand(wxMenuItem& item, const wxCommandEvent& event);

// The settings of a menu (its check and radio items) as a popup of their
// own: the same commands, texts, shown keys, marks and enabled states,
// taken as they are now.
std::unique_ptr<wxMenu> SettingsPopup(const wxMenu& menu);
