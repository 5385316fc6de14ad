// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/KeptDeckPhase.h"

#include "deck/KeptDecks.h"
#include "tools/import/StorePhase.h"

namespace dictimport {

// Runs BuildKeptDecks on the word database at path, through OnWordDatabase, which also gets a
// wording of the task.
void BuildKeptDecksInto(const std::string& path)
{
    OnWordDatabase(path, "keep the decks of the new database ready", [](WordDatabase& db) { BuildKeptDecks(db); });
}

} // namespace dictimport
