// SPDX-License-Identifier: GPL-3.0-or-later
// What every auxiliary window has beyond its layout: the program's icon,
// Escape and Ctrl+W to close it, and a size that fits the screen it opens
// on.
#pragma once

class wxFrame;
class wxWindow;

void FinishAuxiliaryWindow(wxFrame& frame);

// Opens frame beside mainWindow when the screen has room for it there,
// else centred on that screen; never larger than the screen.
void PlaceBesideMainWindow(wxFrame& frame, const wxWindow* mainWindow);
