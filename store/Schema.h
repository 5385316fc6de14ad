// Creating a new, empty word database with the program's tables, indexes
// and fixed preference rows.
#pragma once

#include <wx/wxsqlite3.h>

// The text of store/schema.sql followed by store/features.sql.
extern const char* const wordDatabaseSchema;
// The text of store/features.sql alone: what a file made before the
// features lacks.
extern const char* const featureTablesSchema;

// Runs the schema on an open, empty connection. Throws wxSQLite3Exception.
void CreateWordSchema(wxSQLite3Database& db);
