// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo-import: builds the word database from EDICT or JMdict.
#include "tools/import/ImportCommand.h"

#include <sqlite3.h>
#include <unistd.h>

#include <iostream>

int main(int argc, char** argv)
{
    // One thread, and no use for SQLite's memory statistics: without their
    // locks a million inserts take noticeably less time.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return dictimport::RunImportCommand(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
