// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Browser.h"

#include <wx/utils.h>

namespace {

BrowserLauncher& CurrentLauncher()
{
    static BrowserLauncher launcher;
    return launcher;
}

} // namespace

void OpenInBrowser(const wxString& url)
{
    if (const BrowserLauncher& launcher = CurrentLauncher())
        launcher(url);
    else
        // Not waited for and not checked: the browser is a separate program
        // that reports its own troubles.
        wxLaunchDefaultBrowser(url, 0);
}

BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher)
{
    BrowserLauncher previous = std::move(CurrentLauncher());
    CurrentLauncher() = std::move(launcher);
    return previous;
}
