// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: the command line is answered before the
// toolkit starts, which needs a display.
#include "app/CommandLine.h"
#include "app/vokaboApp.h"

#include <iostream>

wxIMPLEMENT_APP_NO_MAIN(vokaboApp);

int main(int argc, char** argv)
{
    const StartRequest request = ReadCommandLine(argc, argv);
    switch (request.action) {
    case StartAction::exitOk:
        std::cout << request.text.utf8_string() << std::flush;
        return 0;
    case StartAction::exitUsage:
        std::cerr << request.text.utf8_string() << std::flush;
        return 2;
    case StartAction::openWindow:
        break;
    }
    if (!DisplayNamed()) {
        std::cerr << NoDisplayMessage().utf8_string() << std::flush;
        return 1;
    }
    vokaboApp::SetDataFolder(request.folder);
    const int status = wxEntry(argc, argv);
    if (vokaboApp::HandedOver())
        return 0;
    // The toolkit refused the display it was given: its own line says only
    // "Unable to initialize GTK+".
    if (status != 0 && !vokaboApp::Initialised()) {
        std::cerr << NoDisplayMessage().utf8_string() << std::flush;
        return 1;
    }
    return status;
}
