// The schema as text, for code that talks to SQLite without wxWidgets (the
// importer); it has no dependency beyond the C++ library.
#pragma once

// The text of store/schema.sql followed by store/features.sql.
extern const char* const wordDatabaseSchema;
// The text of store/features.sql alone: what a file made before the
// features lacks.
extern const char* const featureTablesSchema;
