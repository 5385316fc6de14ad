// Building an auxiliary window from its layout object and telling the
// learner, rather than crashing later, when the layout lacks something.
#pragma once

#include <wx/string.h>

class wxFrame;
class wxWindow;

// Builds object name of class "wxFrame" into frame; reports and returns
// false when the layout has no such object.
bool BuildFrameFromLayout(wxFrame* frame, wxWindow* parent, const wxString& name);

// Reports that the layout of window name lacks the control controlName.
void ReportMissingControl(const wxString& name, const wxString& controlName);
