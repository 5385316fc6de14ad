// SPDX-License-Identifier: GPL-3.0-or-later
// The program's layout files, read as start-up reads them.
#pragma once

#include <wx/string.h>

#include <future>
#include <memory>
#include <vector>

class wxXmlDocument;

// The layout files read and parsed each on a thread of its own, begun as
// start-up begins: the XML parse of the five files (the main window's and
// the help page's above all) cost start-up about 10 ms before the main
// window could be built, one file after the other; side by side, and beside
// the program's own set-up before them, little of that is left to wait
// for. The threads only read and parse; the layouts reach the global
// layout resource in LoadLayoutFiles, on the main thread, in their order.
// Waits for the threads when destroyed.
class LayoutFilesReading {
public:
    // folder empty: the working directory, where the program looks for
    // its files.
    explicit LayoutFilesReading(const wxString& folder = wxString());
    ~LayoutFilesReading();

    LayoutFilesReading(const LayoutFilesReading&) = delete;
    LayoutFilesReading& operator=(const LayoutFilesReading&) = delete;

private:
    friend bool LoadLayoutFiles(LayoutFilesReading& reading);

    struct File {
        wxString path;
        // Null when the file is missing or is no valid XML.
        std::future<std::unique_ptr<wxXmlDocument>> document;
    };
    std::vector<File> files;
};

// Loads mainApp.xrc, helpFrame.xrc, GanaFrame.xrc, NihongoFrame.xrc and
// studyText.xrc, in that order, from folder (empty: the working directory,
// where the program looks for its files) into the global layout resource;
// stops at the first that fails. Returns false after telling the learner which one.
bool LoadLayoutFiles(const wxString& folder = wxString());
// The same with the files read by reading, begun earlier.
bool LoadLayoutFiles(LayoutFilesReading& reading);
