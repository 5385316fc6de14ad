// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WorkingDirectory.h"

#include <wx/filefn.h>

// Asks for the directory on each call, keeping no copy.
wxString InWorkingDirectory(const wxString& name)
{
    return wxGetCwd() + "/" + name;
}
