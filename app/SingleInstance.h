// SPDX-License-Identifier: GPL-3.0-or-later
// One program at a time on a data folder: a second start hands over to the
// running program, which brings its window to the front, and ends. The
// lock is wxSingleInstanceChecker's file in the data folder; the hand-over
// goes through a Unix socket beside it (wx's IPC over a socket file).
#pragma once

#include <wx/ipc.h>
#include <wx/snglinst.h>

#include <functional>
#include <memory>

class SingleInstance {
public:
    // Takes the data folder (the working directory) for this program;
    // false when another program holds it, which has then been asked to
    // show its window.
    bool Take();
    // What the running program does when a later start asks for it.
    void OnRaise(std::function<void()> raise);

private:
    std::unique_ptr<wxSingleInstanceChecker> checker;
    std::unique_ptr<wxServer> server;
    std::function<void()> raise;
};
