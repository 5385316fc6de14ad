// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/WordKanjiPhase.h"

#include "kanji/KanjiLimit.h"
#include "tools/import/StorePhase.h"

namespace dictimport {

// Hands OnWordDatabase the path, a description of the step and a callback that works on the
// database it receives.
void BuildWordKanjiInto(const std::string& path)
{
    OnWordDatabase(path, "keep the words' kanji in the new database",
                   [](WordDatabase& db) { kanji::WriteWordKanjiLevels(db); });
}

} // namespace dictimport
