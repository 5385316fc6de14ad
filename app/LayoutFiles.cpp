// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LayoutFiles.h"

#include "ui/WorkingDirectory.h"
#include "desktop/LayoutText.h"
#include "ui/Messages.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/translation.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <string>

namespace {

// Loads one layout file into the global layout resource, as
// wxXmlResource::Load does, with its CDATA sections' lines joined first:
// parsed as they stand, the help page's lines made up most of start-up's
// time before the main window was even built (desktop/LayoutText.h).
bool LoadLayoutFile(const wxString& path)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset size = file.Length();
    if (size < 0)
        return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    // The layout files are UTF-8, as their XML declarations say.
    const std::string utf8 = JoinCdataLines(wxString::FromUTF8(bytes.data(), bytes.size())).utf8_string();
    wxMemoryInputStream stream(utf8.data(), utf8.length());
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(stream, "UTF-8") || !document->IsOk())
        return false;
    // Named by its location, so that the pictures it names are found beside it.
    return wxXmlResource::Get()->LoadDocument(document.release(), wxFileSystem::FileNameToURL(wxFileName(path)));
}

} // namespace

bool LoadLayoutFiles(const wxString& folder)
{
    static const char* const layoutFiles[] = {"mainApp.xrc", "helpFrame.xrc", "GanaFrame.xrc", "NihongoFrame.xrc",
                                                 "studyText.xrc"};
    for (const char* name : layoutFiles) {
        const wxString path = folder.empty() ? InWorkingDirectory(name) : folder + "/" + name;
        bool loaded = false;
        {
            // Our message names the file; the loader's own log would add a
            // second, vaguer window.
            wxLogNull quiet;
            loaded = wxFileExists(path) && LoadLayoutFile(path);
        }
        if (!loaded) {
            ShowError(nullptr, wxString::Format(
                _("The layout file \"%s\" is missing or is not a valid layout file, so the program cannot "
                  "start. Start the program from the folder that holds its files (dict.sqlite and the .xrc "
                  "files), or reinstall them."),
                path));
            return false;
        }
    }
    return true;
}
