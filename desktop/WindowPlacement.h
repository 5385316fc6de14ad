// SPDX-License-Identifier: GPL-3.0-or-later
// Where a secondary window opens: within the screen area it opens on, and
// beside the main window when there is room for it there.
#pragma once

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// wanted is the window's own size (only width and height are read); the
// result is never larger than screen and lies wholly inside it. It is put
// to the right of mainWindow, else to its left, when it fits there whole;
// otherwise it is centred on the screen.
ScreenRect PlaceBeside(const ScreenRect& screen, const ScreenRect& mainWindow, const ScreenRect& wanted);

// A remembered window on the screen it opens on: never larger than screen
// (yet not below minimum, where the screen has room for that), and moved
// wholly inside it.
ScreenRect FitOnScreen(const ScreenRect& screen, const ScreenRect& window, int minimumWidth = 0,
                       int minimumHeight = 0);
