// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, read before the toolkit starts, so that
// --help and --version answer on a terminal without a display.
#pragma once

#include <wx/string.h>

enum class StartAction {
    openWindow, // no option that ends the program: start the toolkit
    exitOk,     // --help or --version answered
    exitUsage,  // an unknown option or a stray argument
};

// Whether the working directory is a learner's data folder, as the command
// vokabo (the launcher) says with --data-folder: then one program at a
// time runs in it, and a missing word database is built there on the first
// start. Started without it, the program keeps to its folder as it always
// did: a missing database is an error, and nothing else is written.
enum class DataFolder { plain, managed };

struct StartRequest {
    StartAction action = StartAction::openWindow;
    DataFolder folder = DataFolder::plain;
    // What to print: on standard output for exitOk, standard error for
    // exitUsage.
    wxString text;
};

StartRequest ReadCommandLine(int argc, char** argv);

// The message for a start that found no display, or whose toolkit could
// not open the one it was given.
wxString NoDisplayMessage();

// Whether the environment names a display the toolkit could open.
bool DisplayNamed();
