// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/FeatureSettings.h"

// Keeps each setting as one text row under its name; the integer functions only parse and format
// that text. A read looks for the table first and creates nothing, while a write makes sure of the
// feature tables before it inserts.
std::optional<wxString> ReadSetting(WordDatabase& db, const wxString& name)
{
    std::optional<wxString> value;
    if (!db.HasTable("setting"))
        return value;
    db.ForEachRow("SELECT value FROM setting WHERE name = ?1", {name},
                  [&value](const SqlRow& row) { value = row.Text(0); });
    return value;
}

long long ReadIntSetting(WordDatabase& db, const wxString& name, long long fallback)
{
    const std::optional<wxString> text = ReadSetting(db, name);
    long long value = 0;
    // Text that is no whole number, such as "abc", gives the fallback just as a missing row does.
    if (!text || !text->ToLongLong(&value))
        return fallback;
    return value;
}

void WriteSetting(WordDatabase& db, const wxString& name, const wxString& value)
{
    db.EnsureFeatureTables();
    // excluded.value is the value this insert offered, so a second write replaces the first.
    db.Execute("INSERT INTO setting (name, value) VALUES (?1, ?2) "
               "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
               {name, value});
}

void WriteIntSetting(WordDatabase& db, const wxString& name, long long value)
{
    WriteSetting(db, name, wxString::Format("%lld", value));
}
