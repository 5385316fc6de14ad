// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/SearchIndexPhase.h"

#include "search/SearchIndex.h"
#include "tools/import/DictionaryWord.h"

#include <wx/init.h>

namespace dictimport {

void BuildSearchIndexInto(const std::string& path, const std::function<void(double)>& progress)
{
    // The keys are wxString's work; wxBase wants its start-up done once
    // (counted, so that a program that did it already is not disturbed).
    const wxInitializer wx;
    if (!wx.IsOk())
        throw ImportError("the text library (wxBase) could not be started");
    try {
        WordDatabase db;
        db.Open(wxString::FromUTF8(path), WordDatabase::OpenMode::readWriteKeepingJournal);
        search::BuildSearchIndex(db, progress);
    } catch (const StoreError& e) {
        throw ImportError("cannot build the search index of the new database: " + e.Message().utf8_string());
    }
}

} // namespace dictimport
