// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the program hands an address to the web browser.
// Tests replace the launcher to record the addresses instead.
#pragma once

#include <wx/string.h>

#include <functional>

using BrowserLauncher = std::function<void(const wxString& url)>;

void OpenInBrowser(const wxString& url);

// Installs launcher (an empty one restores the default browser) and returns
// the one it replaces.
BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);
