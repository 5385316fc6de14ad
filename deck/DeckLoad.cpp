#include "deck/DeckLoad.h"

#include "deck/DeckQueries.h"
#include "deck/PartOfSpeech.h"

#include <algorithm>

namespace {

std::vector<Deck::WordId> ReadIds(WordDatabase& db, const wxString& query)
{
    std::vector<Deck::WordId> ids;
    db.ForEachInt(query, [&ids](int id) { ids.push_back(static_cast<Deck::WordId>(id)); });
    return ids;
}

// The noun-only deck: the common-noun rows of every word that has no other
// code. "< OR >" selects what "!=" does, but through the code index.
std::vector<Deck::WordId> ReadNounOnlyIds(WordDatabase& db)
{
    std::vector<Deck::WordId> nouns = ReadIds(db, "SELECT main_id FROM category WHERE category = '&n;' ORDER BY main_id");
    std::vector<Deck::WordId> others = ReadIds(db, "SELECT main_id FROM category WHERE category < '&n;' OR category > '&n;'");
    std::sort(others.begin(), others.end());
    nouns.erase(std::remove_if(nouns.begin(), nouns.end(),
                               [&others](Deck::WordId id) { return std::binary_search(others.begin(), others.end(), id); }),
                nouns.end());
    return nouns;
}

} // namespace

DeckDefinition CategoryDeck(const wxString& code, bool randomOrder)
{
    DeckDefinition deck;
    deck.query = CategoryDeckQuery(code, OrderTerm(randomOrder));
    deck.randomOrder = randomOrder;
    deck.nounOnly = code == commonNounCode;
    deck.wordOrderQuery = CategoryDeckQuery(code, OrderTerm(false));
    return deck;
}

DeckDefinition RatingFilterDeck(int rating, const wxString& code, bool randomOrder)
{
    DeckDefinition deck;
    deck.query = RatingFilterDeckQuery(rating, code, OrderTerm(randomOrder));
    deck.randomOrder = randomOrder;
    deck.ratingFilter = rating;
    deck.wordOrderQuery = RatingFilterDeckQuery(rating, code, OrderTerm(false));
    return deck;
}

std::vector<Deck::WordId> LoadDeckIds(WordDatabase& db, const DeckDefinition& deck)
{
    return deck.nounOnly ? ReadNounOnlyIds(db) : ReadIds(db, deck.wordOrderQuery);
}
