// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MenuItems.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

wxMenuItem* FindMenuItem(wxFrame& frame, const char* xrcName)
{
    wxMenuBar* bar = frame.GetMenuBar();
    return bar == nullptr ? nullptr : bar->FindItem(XRCID(xrcName));
}

