// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: its whole content comes from helpFrame.xrc.
#pragma once

#include <wx/frame.h>

class wxHtmlWindow;
class wxStaticText;

class helpFrame : public wxFrame {
public:
    explicit helpFrame(wxWindow* parent);
    ~helpFrame() override = default;

    bool IsBuilt() const { return built; }

private:
    wxStaticText* title = nullptr;
    wxHtmlWindow* htmlWindow = nullptr;
    bool built = false;

    wxDECLARE_EVENT_TABLE();
};
