// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "ui/Settings.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <cstdlib>

namespace {

// wxCmdLineParser says what is wrong through wxMessageOutput, which has no
// target before the application object exists; this one keeps the text for
// ReadCommandLine to print where it belongs.
class KeptOutput : public wxMessageOutput {
public:
    // Appends, so that if the parser speaks more than once during one parse, each message is kept
    // in order.
    void Output(const wxString& text) override { kept += text; }
    wxString kept;
};

// The wxCMD_LINE_NONE entry ends the table and has to stay last. No entry takes a parameter, so a
// stray word on the command line is a parse error.
const wxCmdLineEntryDesc options[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help and exit", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, "v", "version", "show the version and exit", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "data-folder",
     "the working directory is the learner's data folder: one program at a time in it, and the word "
     "database built there on the first start (the command vokabo passes this)",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
};

const char* const description =
    "Vokabo, a flash-card trainer for Japanese vocabulary.\n"
    "Started as \"vokabo\", it keeps the learner's words in ~/.local/share/vokabo\n"
    "and builds them from the EDICT dictionary on the first start.\n\n";

} // namespace

StartRequest ReadCommandLine(int argc, char** argv)
{
    KeptOutput output;
    // The target is global while output is a local, so the previous one is put back right after
    // parsing, before any return.
    wxMessageOutput* const previous = wxMessageOutput::Set(&output);
    wxCmdLineParser parser(options, argc, argv);
    parser.SetLogo(description);
    // False keeps the usage text out of an error's output. The result is -1 when help was asked
    // for, 0 when all is well, and positive for errors.
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(previous);

    StartRequest request;
    if (parsed == -1) {
        request.action = StartAction::exitOk;
        request.text = parser.GetUsageString();
    } else if (parsed != 0) {
        request.action = StartAction::exitUsage;
        request.text = output.kept;
        // The hint needs a line of its own, whether or not the kept message ends with a newline.
        if (!request.text.EndsWith("\n"))
            request.text += "\n";
        request.text += "Try 'vokabo --help' for the options.\n";
    } else if (parser.Found("version")) {
        // Tested before data-folder, so "--version --data-folder" prints the version and leaves
        // the folder plain.
        request.action = StartAction::exitOk;
        request.text = wxString::Format("vokabo %s\n", settings::version);
    } else if (parser.Found("data-folder")) {
        // The action keeps its default, openWindow, as it does when no option is given.
        request.folder = DataFolder::managed;
    }
    return request;
}

bool DisplayNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty names no display: with DISPLAY empty and
        // WAYLAND_DISPLAY=wayland-0, the second one decides. Nothing is opened here, so a true
        // result can still end in a toolkit failure.
        if (value && *value)
            return true;
    }
    return false;
}

wxString NoDisplayMessage()
{
    return "vokabo: no graphical display could be opened (DISPLAY and WAYLAND_DISPLAY name none that "
           "answers). Vokabo is a desktop program: start it from the desktop's menu or from a terminal "
           "of the desktop session. 'vokabo --help' lists its options.\n";
}
