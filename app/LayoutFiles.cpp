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
#include <system_error>
#include <utility>

namespace {

const char* const layoutFiles[] = {"mainApp.xrc", "helpFrame.xrc", "GanaFrame.xrc", "NihongoFrame.xrc",
                                   "studyText.xrc"};

// Reads and parses one layout file as wxXmlResource::Load does, with its
// CDATA sections' lines joined first: parsed as they stand, the help page's
// lines made up most of start-up's time before the main window was even
// built (desktop/LayoutText.h). Runs on a thread of its own: it logs
// nothing (a missing or broken file is told by LoadLayoutFiles, naming the
// file) and touches no window.
std::unique_ptr<wxXmlDocument> ReadLayoutFile(const wxString& path)
{
    // On a thread of its own this keeps this thread quiet alone: a message
    // logged here would wait for the main thread's next idle time and show
    // there as a second, vaguer window.
    wxLogNull quiet;
    if (!wxFileExists(path))
        return nullptr;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return nullptr;
    const wxFileOffset size = file.Length();
    if (size < 0)
        return nullptr;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return nullptr;
    // The layout files are UTF-8, as their XML declarations say.
    const std::string utf8 = JoinCdataLines(wxString::FromUTF8(bytes.data(), bytes.size())).utf8_string();
    wxMemoryInputStream stream(utf8.data(), utf8.length());
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(stream, "UTF-8") || !document->IsOk())
        return nullptr;
    return document;
}

} // namespace

LayoutFilesReading::LayoutFilesReading(const wxString& folder)
{
    for (const char* name : layoutFiles) {
        File file;
        file.path = folder.empty() ? InWorkingDirectory(name) : folder + "/" + name;
        try {
            file.document = std::async(std::launch::async, ReadLayoutFile, file.path);
        } catch (const std::system_error&) {
            // Without a thread, the file is read when it is loaded.
            file.document = std::async(std::launch::deferred, ReadLayoutFile, file.path);
        }
        files.push_back(std::move(file));
    }
}

LayoutFilesReading::~LayoutFilesReading() = default;

bool LoadLayoutFiles(const wxString& folder)
{
    LayoutFilesReading reading(folder);
    return LoadLayoutFiles(reading);
}

bool LoadLayoutFiles(LayoutFilesReading& reading)
{
    for (LayoutFilesReading::File& file : reading.files) {
        bool loaded = false;
        {
            // Our message names the file; the loader's own log would add a
            // second, vaguer window.
            wxLogNull quiet;
            std::unique_ptr<wxXmlDocument> document = file.document.get();
            // Named by its location, so that the pictures it names are found beside it.
            loaded = document && wxXmlResource::Get()->LoadDocument(
                                      document.release(), wxFileSystem::FileNameToURL(wxFileName(file.path)));
        }
        if (!loaded) {
            ShowError(nullptr, wxString::Format(
                _("The layout file \"%s\" is missing or is not a valid layout file, so the program cannot "
                  "start. Start the program from the folder that holds its files (dict.sqlite and the .xrc "
                  "files), or reinstall them."),
                file.path));
            return false;
        }
    }
    return true;
}
