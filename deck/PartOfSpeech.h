// SPDX-License-Identifier: GPL-3.0-or-later
// The part-of-speech table: the English descriptions that the category
// choice shows, and the codes the word database stores for them.
#pragma once

#include <wx/string.h>

#include <unordered_map>

using CategoryTable = std::unordered_map<wxString, wxString>;

struct PartOfSpeech {
    const char* description;
    const char* code;
};

constexpr int partOfSpeechCount = 54;
extern const PartOfSpeech partsOfSpeech[partOfSpeechCount];

// The one code that decks treat specially: a deck of common nouns holds only
// the words that are nothing but common nouns.
extern const char* const commonNounCode;

void FillCategoryTable(CategoryTable& table);

// The code for a label of the category choice; the empty text for a label
// that is not a description of the table (compared whole and case-sensitive).
wxString CategoryCodeFor(const CategoryTable& table, const wxString& label);
