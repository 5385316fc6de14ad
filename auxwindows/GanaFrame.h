// SPDX-License-Identifier: GPL-3.0-or-later
// The kana chart window: the chart image comes from GanaFrame.xrc.
#pragma once

#include <wx/frame.h>

class wxStaticBitmap;

class GanaFrame : public wxFrame {
public:
    explicit GanaFrame(wxWindow* parent);
    ~GanaFrame() override = default;

    bool IsBuilt() const { return built; }

private:
    wxStaticBitmap* chart = nullptr;
    bool built = false;

    wxDECLARE_EVENT_TABLE();
};
