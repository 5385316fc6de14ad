// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/LayoutText.h"

wxString JoinCdataLines(const wxString& xml)
{
    static const wxString open = "<![CDATA[", close = "]]>";
    wxString joined;
    joined.reserve(xml.length());
    size_t from = 0;
    while (true) {
        const size_t start = xml.find(open, from);
        if (start == wxString::npos)
            break;
        // Past the opening marker, so that the marker is copied unchanged together with the text
        // before it.
        const size_t content = start + open.length();
        size_t end = xml.find(close, content);
        // A section that is never closed runs to the end of the text.
        if (end == wxString::npos)
            end = xml.length();
        joined += xml.substr(from, content - from);
        wxString section = xml.substr(content, end - content);
        // The pair goes first: replaced one by one, its two characters would leave two blanks.
        section.Replace("\r\n", " ");
        section.Replace("\n", " ");
        section.Replace("\r", " ");
        joined += section;
        // Stays on the closing marker, which the next pass or the final append copies.
        from = end;
    }
    joined += xml.substr(from);
    return joined;
}
