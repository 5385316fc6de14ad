// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the version, the licence, the home page, and the credits
// the dictionary's licence asks for. The tool "tabout" and Shift+F1 open
// it (F1 is the help).
#pragma once

#include "faces/StudyHost.h"

#include <wx/aboutdlg.h>

class wxCommandEvent;

// What the box shows, for the box and its test.
wxAboutDialogInfo AboutInformation();

class AboutFace {
public:
    explicit AboutFace(StudyHost& host);

private:
    void OnAbout(wxCommandEvent& event);

    StudyHost& host;
};
