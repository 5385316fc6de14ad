// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/DeckQueries.h"

#include "deck/PartOfSpeech.h"

// Builds the SQL text of the decks by joining strings: two functions pick the form by code or
// rating, and the last two wrap a finished query. Deck queries end in their order term without a
// semicolon, so LIMIT can be appended or the whole put in brackets.
wxString OrderTerm(bool randomOrder)
{
    return randomOrder ? "RANDOM()" : "main_id";
}

wxString CategoryDeckQuery(const wxString& code, const wxString& orderTerm)
{
    return code == commonNounCode ? NounOnlyDeckQuery(orderTerm) : PlainCategoryDeckQuery(code, orderTerm);
}

wxString NounOnlyDeckQuery(const wxString& orderTerm)
{
    // A word with '&n;' and another code is left out; a NULL category does not count as another
    // code, since != is then not true.
    return "SELECT main_id FROM category WHERE category = '&n;' AND main_id NOT IN "
           "(SELECT main_id FROM category WHERE category != '&n;') ORDER BY "
        + orderTerm;
}

wxString PlainCategoryDeckQuery(const wxString& code, const wxString& orderTerm)
{
    return "SELECT main_id FROM category WHERE category = '" + code + "' ORDER BY " + orderTerm;
}

wxString RatingFilterDeckQuery(int rating, const wxString& code, const wxString& orderTerm)
{
    return rating != 0 ? RatedDeckQuery(rating, code, orderTerm) : QualifiedCategoryDeckQuery(code, orderTerm);
}

wxString QualifiedCategoryDeckQuery(const wxString& code, const wxString& orderTerm)
{
    return "SELECT category.main_id FROM category WHERE category.category = '" + code + "' ORDER BY "
        + orderTerm;
}

wxString RatedDeckQuery(int rating, const wxString& code, const wxString& orderTerm)
{
    // A word without a main row has a NULL frequency_id here and fails the test, despite the LEFT
    // JOIN. The code is appended after Format, so a percent sign in it is not read as a format.
    return wxString::Format("SELECT category.main_id FROM category LEFT JOIN main ON main.id = "
                            "category.main_id WHERE main.frequency_id = %d AND category.category = '",
                            rating)
        + code + "' ORDER BY " + orderTerm;
}

wxString CountStatement(const wxString& deckQuery)
{
    return "SELECT count(main_id) FROM (" + deckQuery + ");";
}

wxString FetchStatement(const wxString& deckQuery, int position)
{
    return deckQuery + wxString::Format(" LIMIT 1 OFFSET %d", position);
}
