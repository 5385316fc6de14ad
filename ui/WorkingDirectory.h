// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds its delivered files and its word database: the
// current working directory at the moment of use.
#pragma once

#include <wx/string.h>

// The working directory, "/", then name (which may hold a subfolder).
wxString InWorkingDirectory(const wxString& name);
