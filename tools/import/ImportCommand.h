// SPDX-License-Identifier: GPL-3.0-or-later
// The vokabo-import command, callable from tests as well as from main().
#pragma once

#include <ostream>

namespace dictimport {

// Exit statuses of the command.
enum ExitStatus { exitSuccess = 0, exitFailure = 1, exitUsage = 2, exitInterrupted = 130 };

// Runs the command on its arguments (argv[0] is the program name). The
// summary goes to `out`, warnings and errors to `err`; the progress bar is
// drawn on `err` when `errIsTerminal` and not --quiet.
int RunImportCommand(int argc, char** argv, std::ostream& out, std::ostream& err, bool errIsTerminal);

} // namespace dictimport
