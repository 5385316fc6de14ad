// The GUI tests run inside one wx application, with the program's four
// layout files loaded once, as start-up loads them.
#include <wx/app.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

namespace {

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
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    for (const char* name : {"mainApp.xrc", "helpFrame.xrc", "GanaFrame.xrc", "NihongoFrame.xrc"}) {
        if (!wxXmlResource::Get()->Load(wxString(VOKABO_SOURCE_DIR) + "/resources/" + name)) {
            fprintf(stderr, "gui_tests: cannot load %s\n", name);
            return 2;
        }
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
