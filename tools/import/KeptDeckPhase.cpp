// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/KeptDeckPhase.h"

#include "deck/KeptDecks.h"
#include "tools/import/DictionaryWord.h"

#include <wx/init.h>

namespace dictimport {

void BuildKeptDecksInto(const std::string& path)
{
    // The codes are read as wxString; wxBase wants its start-up done once.
    const wxInitializer wx;
    if (!wx.IsOk())
        throw ImportError("the text library (wxBase) could not be started");
    try {
        WordDatabase db;
        db.Open(wxString::FromUTF8(path), WordDatabase::OpenMode::readWriteKeepingJournal);
        BuildKeptDecks(db);
    } catch (const StoreError& e) {
        throw ImportError("cannot keep the decks of the new database ready: " + e.Message().utf8_string());
    }
}

} // namespace dictimport
