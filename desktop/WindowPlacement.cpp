// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/WindowPlacement.h"

#include <algorithm>

namespace {

int ClampInto(int start, int length, int areaStart, int areaLength)
{
    // std::clamp needs its lower bound not above the upper one, so length must not exceed
    // areaLength; both callers cut the size to the screen first.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

ScreenRect PlaceBeside(const ScreenRect& screen, const ScreenRect& mainWindow, const ScreenRect& wanted)
{
    ScreenRect placed;
    placed.width = std::min(wanted.width, screen.width);
    placed.height = std::min(wanted.height, screen.height);
    placed.y = ClampInto(mainWindow.y, placed.height, screen.y, screen.height);
    const int rightOfMain = mainWindow.x + mainWindow.width;
    // On a screen 1920 wide from 0, a main window at 100 and 800 wide ends at 900; a window 600
    // wide fits there, ending at 1500. With the main window at 1000 it would end at 2400, so the
    // left side is tried: 1000 - 600 = 400. The second half of each test rules out a main window
    // whose edge lies beyond the screen, which would pull the new window off it.
    if (rightOfMain + placed.width <= screen.x + screen.width && rightOfMain >= screen.x) {
        placed.x = rightOfMain;
    } else if (mainWindow.x - placed.width >= screen.x && mainWindow.x <= screen.x + screen.width) {
        placed.x = mainWindow.x - placed.width;
    } else {
        placed.x = screen.x + (screen.width - placed.width) / 2;
        // Centring replaces the y taken from the main window above.
        placed.y = screen.y + (screen.height - placed.height) / 2;
    }
    return placed;
}

ScreenRect FitOnScreen(const ScreenRect& screen, const ScreenRect& window, int minimumWidth, int minimumHeight)
{
    ScreenRect fitted;
    // The screen is applied last, so it wins over a minimum larger than itself.
    fitted.width = std::min(std::max(window.width, minimumWidth), screen.width);
    fitted.height = std::min(std::max(window.height, minimumHeight), screen.height);
    fitted.x = ClampInto(window.x, fitted.width, screen.x, screen.width);
    fitted.y = ClampInto(window.y, fitted.height, screen.y, screen.height);
    return fitted;
}
