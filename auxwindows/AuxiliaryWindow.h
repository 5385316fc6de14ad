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

// The place frame was left at (auxwindows/WindowMemory.h), fitted to its
// screen; where that place would cover mainWindow, frame opens beside it
// as PlaceBesideMainWindow puts it (in its remembered size). Without a
// remembered place, PlaceBesideMainWindow's place stays.
void RememberBesideMainWindow(wxFrame& frame, const wxWindow* mainWindow);
