// SPDX-License-Identifier: GPL-3.0-or-later
// The schema as text, for code that talks to SQLite without wxWidgets (the
// importer); it has no dependency beyond the C++ library.
#pragma once

#include <string>
#include <vector>

// The text of store/schema.sql followed by store/features.sql.
extern const char* const wordDatabaseSchema;
// The text of store/features.sql alone: what a file made before the
// features lacks.
extern const char* const featureTablesSchema;

// What a table's rows are, as the marker line right before its CREATE TABLE
// in features.sql says ("-- learner table", "-- derived table").
enum class TableKind { learner, derived, unmarked };

struct SchemaTable {
    std::string name;
    TableKind kind = TableKind::unmarked;
};

// Every table a schema text creates, in the order it creates them.
std::vector<SchemaTable> SchemaTables(const std::string& schemaText);

// The names of the tables marked "-- learner table": the ones a dictionary
// update must carry over (vokabo-import --keep-progress).
std::vector<std::string> LearnerTables(const std::string& schemaText = featureTablesSchema);
