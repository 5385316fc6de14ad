// SPDX-License-Identifier: GPL-3.0-or-later
// Where a database's words came from: the sample database the build makes
// (tools/make_sample_db.cpp) reads as the sample; a file the importer wrote
// (its dictionary_source row, as vokabo-import writes it) and a file
// without the table read as a dictionary.
#include "store/Schema.h"
#include "store/WordDatabase.h"
#include "store/WordSource.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/init.h>

#include <gtest/gtest.h>

namespace {

TEST(WordSource, TheSampleIsMarkedAndAnImportIsNot)
{
    wxInitializer wx;
    const wxString sample = wxString(VOKABO_BINARY_DIR) + "/sample-dict.sqlite";
    ASSERT_TRUE(wxFileExists(sample));
    const wxString path = NewScratchDatabasePath("vokabo-source-");
    struct Case {
        const char* name;
        const char* change; // made to a copy of the sample
        WordSource source;
    };
    const Case cases[] = {
        {"the sample as built", "", WordSource::sample},
        {"imported from EDICT",
         "DELETE FROM dictionary_source; INSERT INTO dictionary_source VALUES "
         "('EDICT', 'line', '/usr/share/edict/edict', '2026-12-19T08:00:00Z');",
         WordSource::dictionary},
        {"imported from JMdict",
         "DELETE FROM dictionary_source; INSERT INTO dictionary_source VALUES "
         "('JMdict', 'entry', 'JMdict_e.gz', '2026-12-19T08:00:00Z');",
         WordSource::dictionary},
        {"a file of unknown origin", "DROP TABLE dictionary_source;", WordSource::dictionary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveScratchDatabase(path);
        ASSERT_TRUE(wxCopyFile(sample, path));
        {
            wxSQLite3Database file;
            file.Open(path);
            if (*c.change)
                file.ExecuteUpdate(c.change);
            file.Close();
        }
        WordDatabase db;
        db.Open(path);
        EXPECT_EQ(ReadWordSource(db), c.source);
    }
    RemoveScratchDatabase(path);
}

} // namespace
