// SPDX-License-Identifier: GPL-3.0-or-later
// Building a window from its layout object and telling the learner, rather
// than crashing later, when the layout lacks something. Every window's
// layout faults are worded here, the main window's included.
#pragma once

#include <wx/string.h>

#include <vector>

class wxFrame;
class wxWindow;

// The message for a layout file name.xrc without its window named name, or
// without some of its controls ("ID_NEXT (button)"); consequence says what
// cannot happen then ("the program cannot start").
wxString LayoutLacksWindowMessage(const wxString& name, const wxString& consequence);
wxString LayoutLacksControlsMessage(const wxString& name, const std::vector<wxString>& controls,
                                    const wxString& consequence);

// Builds object name of class "wxFrame" into frame; reports and returns
// false when the layout has no such object.
bool BuildFrameFromLayout(wxFrame* frame, wxWindow* parent, const wxString& name);

// Reports that the layout of window name lacks the control controlName.
void ReportMissingControl(const wxString& name, const wxString& controlName);
