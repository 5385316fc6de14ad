// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/FocusViewFace.h"

#include "auxwindows/WindowMemory.h"
#include "ui/KeyTable.h"

#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <iterator>

namespace {

const char* const rememberedName = "FocusView";

// The controls the view keeps: the navigation row (Previous, the position,
// Next) and the rating row's buttons, with Show answer for the recall
// mode's question.
const char* const keptControls[] = {
    "ID_PREVIOUS", "ID_STATICTEXT1", "ID_STATICTEXT4", "ID_STATICTEXT5", "ID_NEXT",
    "ID_SHOWANSWER", "ID_STATICTEXT7", "ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4",
};

bool Kept(const wxWindow* window, const wxWindow* cardPage)
{
    if (window == cardPage)
        return true;
    return std::any_of(std::begin(keptControls), std::end(keptControls),
                       [window](const char* name) { return window->GetId() == XRCID(name); });
}

} // namespace

FocusViewFace::FocusViewFace(StudyHost& host) : host(host), controls(host.Controls())
{
    host.Keys().Add({{wxACCEL_NORMAL, WXK_F11, "menu_focus_view"}});
    wxFrame& frame = host.Frame();
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Toggle(); }, XRCID("menu_focus_view"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Leave(); }, XRCID("key_focus_view_leave"));
    // A control a feature shows while the view is up (the review row, once
    // the deck read after the first paint is the review deck; a control
    // made on first use) is hidden as soon as the window is idle again.
    frame.Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (shown && HideTheRest())
            controls.panel->Layout();
        event.Skip();
    });
    if (RememberedChoice(frame, rememberedName))
        Enter();
}

bool FocusViewFace::HideTheRest()
{
    bool hid = false;
    for (wxWindow* child : controls.panel->GetChildren()) {
        if (child->IsShown() && !Kept(child, controls.cardPage)) {
            child->Hide();
            hidden.push_back(child);
            hid = true;
        }
    }
    return hid;
}

void FocusViewFace::Toggle()
{
    if (shown)
        Leave();
    else
        Enter();
}

void FocusViewFace::Enter()
{
    if (shown)
        return;
    wxFrame& frame = host.Frame();
    // The place the window comes back to, as it is before full screen.
    SaveWindowNow(frame);
    HideTheRest();
    shown = true;
    // Full screen hides the tool bar and the menu bar too.
    frame.ShowFullScreen(true, wxFULLSCREEN_ALL);
    controls.panel->Layout();
    // Escape is the search's way back in the study window; here it leaves
    // the view (the search field is hidden anyway).
    host.Keys().SetModeKeys({{wxACCEL_NORMAL, WXK_ESCAPE, "key_focus_view_leave"}});
    controls.cardPage->SetFocus();
    RememberChoice(frame, rememberedName, true);
}

void FocusViewFace::Leave()
{
    if (!shown)
        return;
    wxFrame& frame = host.Frame();
    shown = false;
    frame.ShowFullScreen(false);
    for (wxWindow* window : hidden)
        window->Show();
    hidden.clear();
    host.Keys().SetModeKeys({});
    // A start in the focus view measured the window's minimum size without
    // the hidden rows: it grows to hold them again.
    wxSize minimum = controls.panel->GetSizer()->GetMinSize();
    minimum.IncTo(frame.GetMinClientSize());
    frame.SetMinClientSize(minimum);
    controls.panel->Layout();
    RememberChoice(frame, rememberedName, false);
}
