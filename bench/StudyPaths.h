// The work behind each study action, outside any window, in two versions:
// the program's own (a deck's ids read once into a Deck, a deletion in one
// transaction) and the baseline it replaced (the deck query run afresh with
// " LIMIT 1 OFFSET " for every card, a build that only counts, five deletions
// committed one by one). The statements are the program's; only the way
// they are put together differs.
#pragma once

#include "deck/CardReading.h"
#include "deck/Deck.h"
#include "deck/DeckLoad.h"
#include "kana/KanaTable.h"
#include "store/WordDatabase.h"

#include <wx/string.h>

#include <vector>

// What RenderCard reads for one word and the page text it makes of it, with
// romaji shown (the dearer setting).
class CardReader {
public:
    using Card = CardData;

    CardReader();
    Card Read(WordDatabase& db, int wordId) const;
    wxString PageText(const Card& card) const;
    wxString Page(WordDatabase& db, int wordId) const { return PageText(Read(db, wordId)); }

private:
    KanaTable kanaToRomaji;
};

// Counting the view and reading the count back, as every Next and Previous
// step does before it shows the card.
wxString CountView(WordDatabase& db, int wordId);

namespace programpath {

// Every row of a query, in the order it gives them.
std::vector<Deck::WordId> ReadIds(WordDatabase& db, const wxString& query);
// As mainApp::BuildDeck: the ids by LoadDeckIds, into the deck.
void Build(WordDatabase& db, const DeckDefinition& definition, Deck& deck);
// The build before LoadDeckIds: the deck query itself, read once.
void BuildFromDeckQuery(WordDatabase& db, const DeckDefinition& definition, Deck& deck);
// The page of the card at newPosition; empty when the deck has none there.
wxString StepTo(WordDatabase& db, const CardReader& card, Deck& deck, int newPosition);
void Rate(WordDatabase& db, Deck& deck, int rating, Deck::WordId wordId);
void Delete(WordDatabase& db, Deck& deck, Deck::WordId wordId);

} // namespace programpath

namespace baseline {

int Build(WordDatabase& db, const wxString& deckQuery);
wxString StepTo(WordDatabase& db, const CardReader& card, const wxString& deckQuery, int newPosition);
void Delete(WordDatabase& db, Deck::WordId wordId);

} // namespace baseline
