// SPDX-License-Identifier: GPL-3.0-or-later
// layout_text IN.xrc OUT.xrc: the text of a layout file as the program hands
// it to the XML parser (JoinCdataLines, desktop/LayoutText.h), for the
// translation template: the layout loader looks a text up in the catalogue
// as it reads it, so the msgid must be that text, the help page's lines
// joined, not the lines of the file.
#include "desktop/LayoutText.h"

#include <wx/ffile.h>
#include <wx/init.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: layout_text IN.xrc OUT.xrc\n");
        return 2;
    }
    wxInitializer initializer;
    wxFFile in(argv[1], "rb");
    wxString xml;
    if (!in.IsOpened() || !in.ReadAll(&xml, wxConvUTF8)) {
        std::fprintf(stderr, "layout_text: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string joined = JoinCdataLines(xml).utf8_string();
    wxFFile out(argv[2], "wb");
    if (!out.IsOpened() || out.Write(joined.data(), joined.size()) != joined.size() || !out.Close()) {
        std::fprintf(stderr, "layout_text: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
