#include "store/Schema.h"

#include "store/SchemaSql.h"

const char* const wordDatabaseSchema = schemaSql;

void CreateWordSchema(wxSQLite3Database& db)
{
    db.ExecuteUpdate(wxString::FromUTF8(wordDatabaseSchema));
}
