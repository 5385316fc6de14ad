// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/WordKanjiPhase.h"

#include "kanji/KanjiLimit.h"
#include "tools/import/DictionaryWord.h"

#include <wx/init.h>

namespace dictimport {

void BuildWordKanjiInto(const std::string& path)
{
    // The kanji are read as wxString; wxBase wants its start-up done once.
    const wxInitializer wx;
    if (!wx.IsOk())
        throw ImportError("the text library (wxBase) could not be started");
    try {
        WordDatabase db;
        db.Open(wxString::FromUTF8(path), WordDatabase::OpenMode::readWriteKeepingJournal);
        kanji::WriteWordKanjiLevels(db);
    } catch (const StoreError& e) {
        throw ImportError("cannot keep the words' kanji in the new database: " + e.Message().utf8_string());
    }
}

} // namespace dictimport
