// SPDX-License-Identifier: GPL-3.0-or-later
// Settings of the features that are kept across starts (table setting).
// Reading never changes the file: a file without the table reads every
// setting as its default. Writing gives an older file the feature tables
// first (WordDatabase::EnsureFeatureTables).
#pragma once

#include "store/WordDatabase.h"

#include <optional>

// Throw StoreError.
std::optional<wxString> ReadSetting(WordDatabase& db, const wxString& name);
long long ReadIntSetting(WordDatabase& db, const wxString& name, long long fallback);
void WriteSetting(WordDatabase& db, const wxString& name, const wxString& value);
void WriteIntSetting(WordDatabase& db, const wxString& name, long long value);
