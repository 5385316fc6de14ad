// SPDX-License-Identifier: GPL-3.0-or-later
// Creating a new, empty word database with the program's tables, indexes
// and fixed preference rows.
#pragma once

#include "store/SchemaText.h"

#include <wx/wxsqlite3.h>

// Runs the schema on an open, empty connection. Throws wxSQLite3Exception.
void CreateWordSchema(wxSQLite3Database& db);
