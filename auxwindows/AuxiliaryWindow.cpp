// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxwindows/AuxiliaryWindow.h"

#include "auxwindows/WindowMemory.h"
#include "desktop/WindowPlacement.h"
#include "ui/DesktopLook.h"

#include <wx/accel.h>
#include <wx/display.h>
#include <wx/frame.h>

namespace {

ScreenRect ToScreenRect(const wxRect& rect)
{
    // Widens nothing and checks nothing: the four numbers pass over unchanged, for the placement
    // functions that work on ScreenRect.
    return {rect.x, rect.y, rect.width, rect.height};
}

// The work area (without panels and docks) of the screen that shows
// window, or of the first screen when the window is on none yet.
wxRect WorkAreaOf(const wxWindow* window)
{
    // GetFromWindow answers wxNOT_FOUND for a window on no screen, and a null window is given the
    // same value, so both fall back to screen 0 on the next line.
    const int index = window != nullptr ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

// The accelerators only turn Escape and Ctrl+W into a wxID_CLOSE menu event; the handler bound
// here is what closes the frame. It may hold frame by reference because the binding belongs to
// that frame and ends with it.
void InstallCloseKeys(wxFrame& frame)
{
    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_NORMAL, WXK_ESCAPE, wxID_CLOSE);
    keys[1].Set(wxACCEL_CTRL, 'w', wxID_CLOSE);
    frame.SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) { frame.Close(); }, wxID_CLOSE);
}

// Goes down the whole tree of children; window itself is not changed.
void ShowClassicScrollBarsWithin(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        ShowClassicScrollBars(*child);
        ShowClassicScrollBarsWithin(*child);
    }
}

} // namespace

void FinishAuxiliaryWindow(wxFrame& frame)
{
    ShowProgramIcon(frame);
    InstallCloseKeys(frame);
    // Reaches only the controls that exist by now, so the layout must be built first.
    ShowClassicScrollBarsWithin(frame);
    const wxRect area = WorkAreaOf(frame.GetParent());
    wxSize size = frame.GetSize();
    // DecTo lowers width and height separately: a 1200x900 frame in a 1920x860 area becomes
    // 1200x860.
    size.DecTo(area.GetSize());
    frame.SetSize(size);
}

void PlaceBesideMainWindow(wxFrame& frame, const wxWindow* mainWindow)
{
    const wxRect area = WorkAreaOf(mainWindow);
    const ScreenRect main = mainWindow != nullptr ? ToScreenRect(mainWindow->GetScreenRect()) : ScreenRect{};
    const ScreenRect placed = PlaceBeside(ToScreenRect(area), main, ToScreenRect(frame.GetRect()));
    frame.SetSize(placed.x, placed.y, placed.width, placed.height);
}

void RememberBesideMainWindow(wxFrame& frame, const wxWindow* mainWindow)
{
    // RememberWindow must run first: it restores the place that the overlap test then reads.
    if (RememberWindow(frame) && mainWindow != nullptr && frame.GetRect().Intersects(mainWindow->GetScreenRect()))
        PlaceBesideMainWindow(frame, mainWindow);
}
