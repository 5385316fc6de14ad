// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI tests run inside one wx application, with the program's four
// layout files loaded once, as start-up loads them.
#include "app/LayoutFiles.h"
#include "app/LayoutHandlers.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/sysopt.h>

#include <gtest/gtest.h>

namespace {

// A failed wx assertion is a test failure, not a dialog waiting for a click.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func << ": " << cond << " " << msg;
}

// The loader's message box about a missing layout file would wait for a
// click that never comes under Xvfb; its text has gone to standard error.
class CloseDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "gui_tests: cannot start wx (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(FailOnAssert);
    // Log messages go to the test's output instead of waiting in a dialog.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    wxInitAllImageHandlers();
    InitLayoutHandlers();
    const wxString resources = wxGetenv("VOKABO_RESOURCE_DIR") ? wxString(wxGetenv("VOKABO_RESOURCE_DIR"))
                                                                : wxString(VOKABO_SOURCE_DIR) + "/resources";
    // The program's own loader, so that the windows under test are built
    // from the layouts as start-up hands them to wx (app/LayoutFiles.h).
    CloseDialogs closeDialogs;
    closeDialogs.Register();
    const bool loaded = LoadLayoutFiles(resources);
    closeDialogs.Unregister();
    if (!loaded) {
        fprintf(stderr, "gui_tests: cannot load the layout files from %s\n",
                static_cast<const char*>(resources.utf8_str()));
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
