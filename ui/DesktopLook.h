// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program shares on the desktop: the program's
// icon, from the icon set of the delivered files (icons/app/vokabo-SIZE.png
// in the working directory, the desktop takes the size it needs), and
// scroll bars that show whenever there is more to see.
#pragma once

class wxChoice;
class wxIconBundle;
class wxTopLevelWindow;
class wxWindow;

// Empty when the icon files are missing; read once.
const wxIconBundle& ProgramIcons();
// Puts the icons on window, and makes them the default of every window
// the toolkit opens later without one of its own (the tips dialog, message
// boxes).
void ShowProgramIcon(wxTopLevelWindow& window);

// GTK's overlay scroll bars stay hidden until the pointer comes near, so
// nothing would show that a page goes on below; a classic bar takes its own
// room and shows whenever the page is longer than the window.
void ShowClassicScrollBars(wxWindow& window);

// GTK sizes a choice by laying out every one of its items, each time the
// choice is shown, resized or given another selection. wx measures every
// item itself for the choice's best size, which is the size the layout
// gives it, so GTK needs to lay out only the item on show.
void LayOutShownItemOnly(wxChoice& choice);
