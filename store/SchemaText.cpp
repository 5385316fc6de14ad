// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SchemaText.h"

#include "store/SchemaSql.h"

#include <sstream>

// Offers the schema texts and finds out which tables such a text creates and how each is marked.
// SchemaTables walks the trimmed lines, takes a name from CreatedTable and the kind from the line
// before; LearnerTables filters its result. This matches lines rather than parsing SQL, so a
// CREATE TABLE must begin its line, in capitals, with the name on that same line.
const char* const wordDatabaseSchema = schemaSql;
const char* const featureTablesSchema = featuresSql;

namespace {

bool StartsWith(const std::string& text, const std::string& start)
{
    // compare stops at the end of a shorter text, which then simply counts as different.
    return text.compare(0, start.size(), start) == 0;
}

std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    // The last position is inclusive, hence the + 1: in "  ab " it is 3 and the first is 2, giving
    // length 2.
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The name a statement line creates a table by; empty when the line creates
// none.
std::string CreatedTable(const std::string& line)
{
    std::string rest;
    for (const char* head : {"CREATE TABLE ", "CREATE VIRTUAL TABLE "})
        if (StartsWith(line, head))
            rest = line.substr(std::string(head).size());
    if (rest.empty())
        return rest;
    if (StartsWith(rest, "IF NOT EXISTS "))
        rest = rest.substr(std::string("IF NOT EXISTS ").size());
    // "setting (" gives "setting". With none of these characters the whole rest is the name.
    return rest.substr(0, rest.find_first_of(" (;"));
}

} // namespace

std::vector<SchemaTable> SchemaTables(const std::string& schemaText)
{
    std::vector<SchemaTable> tables;
    std::istringstream lines(schemaText);
    std::string previous;
    for (std::string line; std::getline(lines, line);) {
        line = Trimmed(line);
        if (const std::string name = CreatedTable(line); !name.empty()) {
            // Only the line right before counts: a marker further up belongs
            // to another table, or to none.
            TableKind kind = TableKind::unmarked;
            if (StartsWith(previous, "-- learner table"))
                kind = TableKind::learner;
            else if (StartsWith(previous, "-- derived table"))
                kind = TableKind::derived;
            tables.push_back(SchemaTable{name, kind});
        }
        // Blank lines are remembered too, so one between marker and CREATE TABLE leaves the table
        // unmarked.
        previous = line;
    }
    return tables;
}

std::vector<std::string> LearnerTables(const std::string& schemaText)
{
    std::vector<std::string> names;
    for (const SchemaTable& table : SchemaTables(schemaText))
        if (table.kind == TableKind::learner)
            names.push_back(table.name);
    return names;
}
