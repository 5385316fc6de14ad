// SPDX-License-Identifier: GPL-3.0-or-later
// A control of one mode (the review deck's spin control, the search result
// list) is a root object of the layout file, made on first use: GTK's setup
// of those two (a spin button loads the icon theme for its buttons) was a
// tenth of the window's build at start-up.
#pragma once

class wxSizerFlags;
class wxWindow;

// Builds the layout's root object name of class className right after the
// control after, in its sizer and in the tab order. Nullptr when the layout
// lacks it, as a window without that control did.
wxWindow* LoadControlAfter(const char* name, const char* className, wxWindow* after, const wxSizerFlags& flags);
