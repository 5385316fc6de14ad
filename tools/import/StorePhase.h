// SPDX-License-Identifier: GPL-3.0-or-later
// A phase of the import that goes through the program's own store layer
// (WordDatabase) on the new file: the search index, the kept decks.
#pragma once

#include <functional>
#include <string>

class WordDatabase;

namespace dictimport {

// Starts wxBase for the phase, opens the file and runs it; a database fault
// becomes an ImportError "cannot WHAT: ...".
void OnWordDatabase(const std::string& path, const std::string& what, const std::function<void(WordDatabase&)>& phase);

} // namespace dictimport
