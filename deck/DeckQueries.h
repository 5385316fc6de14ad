// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the deck queries. A deck is a SELECT of word ids ending in
// " ORDER BY " and an order term; it is counted and fetched by wrapping it.
// Codes come only from the part-of-speech table, never from typed text or
// the database, so they are joined into the text as they are.
#pragma once

#include <wx/string.h>

wxString OrderTerm(bool randomOrder);

// Built when a category is picked: the common-noun code gives the noun-only
// form, every other code the category form.
wxString CategoryDeckQuery(const wxString& code, const wxString& orderTerm);
wxString NounOnlyDeckQuery(const wxString& orderTerm);
wxString PlainCategoryDeckQuery(const wxString& code, const wxString& orderTerm);

// Built when a rating filter is picked: rating 0 gives the qualified
// category form (all words with the code), 1 and more the rated form.
wxString RatingFilterDeckQuery(int rating, const wxString& code, const wxString& orderTerm);
wxString QualifiedCategoryDeckQuery(const wxString& code, const wxString& orderTerm);
wxString RatedDeckQuery(int rating, const wxString& code, const wxString& orderTerm);

wxString CountStatement(const wxString& deckQuery);
wxString FetchStatement(const wxString& deckQuery, int position);
