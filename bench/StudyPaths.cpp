// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/StudyPaths.h"

#include "deck/CardPage.h"
#include "deck/DeckQueries.h"
#include "kana/Romaji.h"
#include "store/Statements.h"

// Carries out the study steps without a window, so that they can be timed in two ways. The
// functions in programpath go through a StudySession that has been given its deck, while those in
// baseline send statements straight to the database and take the deck query again at each step.
// Both StepTo functions make their page with a CardReader, whose kana table is filled once, here.
CardReader::CardReader()
{
    FillKanaTable(kanaToRomaji);
}

CardReader::Card CardReader::Read(WordDatabase& db, int wordId) const
{
    return ReadCard(db, wordId);
}

wxString CardReader::PageText(const Card& card) const
{
    wxString page = CardPageText(card.content, [this](const wxString& reading, wxString& romaji) {
        romaji = ToRomaji(reading, kanaToRomaji);
        return true;
    });
    // The rating only colours buttons; keep it from being optimised away.
    page << wxString::Format("<!-- %d -->", card.rating);
    return page;
}

wxString CountWordView(WordDatabase& db, int wordId)
{
    // The view is counted before the count is read back, so the text includes this view. It stays
    // empty when the query gives no row.
    db.Execute(statements::CountViewOf(wordId));
    wxString viewCount;
    db.ForEachInt(statements::SelectViewCountOf(wordId),
                  [&viewCount](int views) { viewCount = wxString::Format("Viewed: %d", views); });
    return viewCount;
}

namespace programpath {

std::vector<Deck::WordId> ReadIds(WordDatabase& db, const wxString& query)
{
    std::vector<Deck::WordId> ids;
    db.ForEachInt(query, [&ids](int id) { ids.push_back(static_cast<Deck::WordId>(id)); });
    return ids;
}

void Build(StudySession& session, const DeckDefinition& definition)
{
    session.SetDeck(definition);
}

void BuildFromDeckQuery(StudySession& session, const DeckDefinition& definition)
{
    session.SetDeck(definition, ReadIds(session.Database(), definition.query));
}

wxString StepTo(StudySession& session, const CardReader& card, int newPosition)
{
    // Moving also counts the view, so repeated steps keep changing the database.
    const StudyView view = session.MoveTo(newPosition, CountView::yes, OpenExampleSearch::yes);
    if (!view.card)
        return wxString();
    return card.PageText(*view.card) + view.viewCount;
}

void Rate(StudySession& session, int rating)
{
    session.Rate(rating);
}

void Delete(StudySession& session)
{
    // The session fills in the view of the word that follows; it is dropped here, but making it is
    // part of the work.
    StudyView view;
    session.Delete(view);
}

} // namespace programpath

namespace baseline {

int Build(WordDatabase& db, const wxString& deckQuery)
{
    int size = 0;
    db.ForEachInt(CountStatement(deckQuery), [&size](int count) { size = count; });
    return size;
}

wxString StepTo(WordDatabase& db, const CardReader& card, const wxString& deckQuery, int newPosition)
{
    wxString page;
    // With no row at this position the callback never runs: no view is counted and the page stays
    // empty. SQLite steps over the rows an OFFSET skips, so later positions cost more.
    db.ForEachInt(FetchStatement(deckQuery, newPosition), [&](int wordId) {
        const wxString viewCount = CountWordView(db, wordId);
        page = card.Page(db, wordId) + viewCount;
    });
    return page;
}

void Delete(WordDatabase& db, Deck::WordId wordId)
{
    // Each statement commits by itself.
    for (int step = 0; step < statements::deletionCount; ++step)
        db.Execute(statements::DeleteWord(step, wordId));
}

} // namespace baseline
