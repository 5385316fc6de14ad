// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/StudyOptionsFace.h"

#include "ui/MenuItems.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

StudyOptionsFace::StudyOptionsFace(StudyHost& host) : host(host)
{
    host.Frame().Bind(wxEVT_TOOL, &StudyOptionsFace::OnStudyOptions, this, XRCID("tstudyoptions"));
}

void StudyOptionsFace::OnStudyOptions(wxCommandEvent&)
{
    wxFrame& frame = host.Frame();
    wxMenuBar* bar = frame.GetMenuBar();
    // The menu bar holds the title as the layout loader translated it.
    const int study = bar == nullptr ? wxNOT_FOUND : bar->FindMenu(_("&Study"));
    if (study == wxNOT_FOUND)
        return;
    // Made anew each time: the marks are the menu bar's as they are now.
    const std::unique_ptr<wxMenu> popup = SettingsPopup(*bar->GetMenu(study));
    frame.PopupMenu(popup.get());
}
