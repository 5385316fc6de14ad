// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/SearchIndexPhase.h"

#include "search/SearchIndex.h"
#include "tools/import/StorePhase.h"

namespace dictimport {

void BuildSearchIndexInto(const std::string& path, const std::function<void(double)>& progress)
{
    OnWordDatabase(path, "build the search index of the new database",
                   [&progress](WordDatabase& db) { search::BuildSearchIndex(db, progress); });
}

} // namespace dictimport
