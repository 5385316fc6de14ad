// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a layout file as the program hands it to the XML parser.
#pragma once

#include <wx/string.h>

// The line breaks inside every CDATA section replaced by blanks, the rest
// unchanged. wxXmlDocument appends each line of a CDATA section to a copy
// of all the lines before it, so a long section (the help page's HTML)
// costs the square of its length to load; HTML reads a line break as a
// blank, so the page shows the same.
wxString JoinCdataLines(const wxString& xml);
