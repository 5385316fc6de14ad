// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo-import: builds the word database from EDICT or JMdict.
#include "tools/import/ImportCommand.h"

#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <iostream>

int main(int argc, char** argv)
{
    // Each connection on one thread at a time (the search index's glosses
    // are written on a connection and a thread of their own), and no use for
    // SQLite's memory statistics: without their locks a million inserts take
    // noticeably less time.
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // glibc raises its thresholds for giving memory back each time a large
    // block is freed, up to 64 MB: after the index's key runs and the rank's
    // tables the process kept far more than it used. Fixed thresholds give
    // large blocks mappings of their own and hand free room at an arena's
    // top back as it comes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    return dictimport::RunImportCommand(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
