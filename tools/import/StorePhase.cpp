// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/StorePhase.h"

#include "store/WordDatabase.h"
#include "tools/import/DictionaryWord.h"

#include <wx/init.h>

namespace dictimport {

void OnWordDatabase(const std::string& path, const std::string& what, const std::function<void(WordDatabase&)>& phase)
{
    // The store layer works in wxString; wxBase wants its start-up done once
    // (counted, so that a program that did it already is not disturbed).
    const wxInitializer wx;
    if (!wx.IsOk())
        throw ImportError("the text library (wxBase) could not be started");
    try {
        WordDatabase db;
        db.Open(wxString::FromUTF8(path), WordDatabase::OpenMode::readWriteKeepingJournal);
        // The file is still the temporary one, flushed to disk once before
        // it is renamed into place (TargetFile.h): a flush at each phase's
        // commit as well bought nothing. The rollback journal stays, so a
        // failed phase still takes its rows back.
        db.Execute("PRAGMA synchronous = OFF");
        phase(db);
    } catch (const StoreError& e) {
        throw ImportError("cannot " + what + ": " + e.Message().utf8_string());
    }
}

} // namespace dictimport
