#include "store/SchemaText.h"

#include "store/SchemaSql.h"

const char* const wordDatabaseSchema = schemaSql;
const char* const featureTablesSchema = featuresSql;
