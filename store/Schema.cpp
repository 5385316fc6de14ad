// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Schema.h"

// Decodes the schema text as UTF-8 and runs it in one call.
void CreateWordSchema(wxSQLite3Database& db)
{
    db.ExecuteUpdate(wxString::FromUTF8(wordDatabaseSchema));
}
