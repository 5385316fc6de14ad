// SPDX-License-Identifier: GPL-3.0-or-later
// The kana table: each hiragana and katakana code point mapped to the
// romanised syllable it stands for. Full-size syllables are capitals, small
// kana lower case; romanisation relies on that difference.
#pragma once

#include <wx/string.h>

#include <unordered_map>

using KanaTable = std::unordered_map<int, wxString>;

// Assigns the table's 183 entries, replacing any value already present.
void FillKanaTable(KanaTable& table);
