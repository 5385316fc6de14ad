// vokabo-import: builds the word database from EDICT or JMdict.
#include "tools/import/ImportCommand.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv)
{
    return dictimport::RunImportCommand(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
