// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/WordSource.h"

#include "store/WordDatabase.h"

// Looks for a row whose format is sample in dictionary_source; a file without that table or such a
// row counts as dictionary.
WordSource ReadWordSource(WordDatabase& db)
{
    if (!db.HasTable("dictionary_source"))
        return WordSource::dictionary;
    bool sample = false;
    db.ForEachRow("SELECT 1 FROM dictionary_source WHERE format = ?", {wxString("sample")},
                  [&](const SqlRow&) { sample = true; });
    return sample ? WordSource::sample : WordSource::dictionary;
}
