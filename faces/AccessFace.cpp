// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/AccessFace.h"

#include "ui/Accessible.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

AccessFace::AccessFace(StudyHost& studyHost) : host(studyHost)
{
    // Before the control with the focus sees the key.
    host.Frame().Bind(wxEVT_CHAR_HOOK, &AccessFace::OnKey, this);
}

void AccessFace::OnKey(wxKeyEvent& event)
{
    // Asked for at each key, and null while the frame has no tool bar.
    wxToolBar* toolBar = host.Frame().GetToolBar();
    wxPanel* panel = host.Controls().panel;
    const int modifiers = event.GetModifiers();
    // The modifiers are compared whole, so Ctrl+Tab or Ctrl+Shift+Tab does not count as a plain
    // Tab.
    const bool tab = event.GetKeyCode() == WXK_TAB && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT);
    // The null tests must come before the pointers are dereferenced. A key not used here is
    // skipped, or it would never reach the focused control; when the focus was moved the event
    // ends here, so that Tab does not move it a second time.
    if (!tab || toolBar == nullptr || panel == nullptr ||
        !MoveFocusAroundToolBar(*toolBar, *panel,
                                modifiers == wxMOD_SHIFT ? TabDirection::backward : TabDirection::forward))
        event.Skip();
}
