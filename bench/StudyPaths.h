// SPDX-License-Identifier: GPL-3.0-or-later
// The work behind each study action, outside any window, in two versions:
// the program's own (the StudySession the window drives: a deck's ids read
// once, a deletion in one transaction) and the baseline it replaced (the deck query run afresh with
// " LIMIT 1 OFFSET " for every card, a build that only counts, five deletions
// committed one by one). The statements are the program's; only the way
// they are put together differs.
#pragma once

#include "deck/CardReading.h"
#include "deck/Deck.h"
#include "deck/DeckLoad.h"
#include "deck/StudySession.h"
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
wxString CountWordView(WordDatabase& db, int wordId);

namespace programpath {

// The program's own calls, through the session the window drives.
// Every row of a query, in the order it gives them.
std::vector<Deck::WordId> ReadIds(WordDatabase& db, const wxString& query);
// As mainApp::BuildDeck: the ids by LoadDeckIds, into the session.
void Build(StudySession& session, const DeckDefinition& definition);
// The build before LoadDeckIds: the deck query itself, read once.
void BuildFromDeckQuery(StudySession& session, const DeckDefinition& definition);
// A Next or Previous step's work: the card at newPosition read, its view
// counted, and its page; empty when the deck has none there.
wxString StepTo(StudySession& session, const CardReader& card, int newPosition);
// Rating and deleting the word on display (the deletion shows the word
// that follows, as the window's does).
void Rate(StudySession& session, int rating);
void Delete(StudySession& session);

} // namespace programpath

namespace baseline {

int Build(WordDatabase& db, const wxString& deckQuery);
wxString StepTo(WordDatabase& db, const CardReader& card, const wxString& deckQuery, int newPosition);
void Delete(WordDatabase& db, Deck::WordId wordId);

} // namespace baseline
