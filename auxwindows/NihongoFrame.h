// SPDX-License-Identifier: GPL-3.0-or-later
// The notes window: nihongo.htm, a page of notes on the language.
#pragma once

#include <wx/frame.h>

class wxHtmlWindow;

class NihongoFrame : public wxFrame {
public:
    explicit NihongoFrame(wxWindow* parent);
    ~NihongoFrame() override = default;

    // False when the layout lacked the window or its HTML window; the
    // learner has been told, and the caller discards the window.
    bool IsBuilt() const { return htmlWindow != nullptr; }
    wxHtmlWindow* Page() const { return htmlWindow; }

private:
    wxHtmlWindow* htmlWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
