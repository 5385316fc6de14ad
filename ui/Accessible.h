// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the study window, set through the toolkit's
// accessibility objects (ATK on GTK: wxAccessible is MSW-only in wx 3.2):
// the card's text as the card window's name and description, and the
// rating on display as a checked state of its button, which a screen
// reader reports where the colour says nothing; and the tool bar's tools in
// the keyboard's round. The one place of the program that speaks ATK, and
// the GTK focus calls that go with it.
#pragma once

#include <wx/string.h>

class wxHtmlWindow;
class wxWindow;

// The page on display, as text: its first line (the word, or the
// question) is the window's accessible name, the whole text its
// description. Called after every page the card window is given.
void SayCardPage(wxHtmlWindow& page);

// A button that shows a choice as its colour also reports it as a toggle
// button's checked state (and "checkable" while it is not), leaving its
// look and behaviour as they are.
enum class Checked { no, yes };
void ReportChecked(wxWindow& button, Checked checked);

// Tab and Shift+Tab go round the tool bar's tools as well as the panel's
// controls below it (wx leaves a tool bar out of the keyboard's round):
// moves the focus on from where it is, in the panel or the tool bar; false
// when it is in neither, or when nothing took it (the key then does what
// it did before).
class wxToolBar;
enum class TabDirection { forward, backward };
bool MoveFocusAroundToolBar(wxToolBar& toolBar, wxWindow& panel, TabDirection direction);
