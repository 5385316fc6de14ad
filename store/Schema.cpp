#include "store/Schema.h"

#include "store/SchemaSql.h"

const char* const wordDatabaseSchema = schemaSql;
const char* const featureTablesSchema = featuresSql;

void CreateWordSchema(wxSQLite3Database& db)
{
    db.ExecuteUpdate(wxString::FromUTF8(wordDatabaseSchema));
}
