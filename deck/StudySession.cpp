// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/StudySession.h"

#include "deck/DeckPosition.h"
#include "deck/WordDeletion.h"
#include "store/Clock.h"
#include "store/Statements.h"

#include <algorithm>

#include <wx/translation.h>

namespace {

bool InDeck(int position, std::size_t deckSize)
{
    return position >= 0 && static_cast<std::size_t>(position) < deckSize;
}

} // namespace

StudySession::StudySession(WordDatabase& database) : db(database)
{
}

StudySession::StudySession(WordDatabase& database, std::mt19937::result_type seed)
    : db(database), deck(seed)
{
}

void StudySession::SetDeck(const DeckDefinition& newDefinition)
{
    SetDeck(newDefinition, LoadDeckIds(db, newDefinition));
}

void StudySession::ReturnTo(const StudySession& kept)
{
    deck = kept.deck;
    definition = kept.definition;
    mode = kept.mode;
    position = kept.position;
    size = kept.size;
    onDisplay = kept.onDisplay;
    // Undo tells the kept deck's changes by its build number; the next
    // build still gets a number never given before. The card back on
    // display is a showing of its own.
    deckBuild = kept.deckBuild;
    ++showings;
}

void StudySession::SetDeck(const DeckDefinition& newDefinition, std::vector<WordId> ids)
{
    definition = newDefinition;
    size = static_cast<int>(ids.size());
    deck.Reset(std::move(ids), definition.randomOrder, definition.ratingFilter);
    mode = StudyMode::categoryDeck;
    deckBuild = ++buildsMade;
}

void StudySession::SetDeck(StudyMode newMode, std::vector<WordId> ids)
{
    definition = DeckDefinition{};
    size = static_cast<int>(ids.size());
    deck.Reset(std::move(ids), false, 0);
    mode = newMode;
    deckBuild = ++buildsMade;
}

StudyView StudySession::View() const
{
    StudyView view;
    view.position = position;
    view.size = size;
    return view;
}

StudyView StudySession::First()
{
    return MoveTo(NextPosition(-1, size), CountView::yes, OpenExampleSearch::yes);
}

StudyView StudySession::Next()
{
    return MoveTo(NextPosition(position, size), CountView::yes, OpenExampleSearch::yes);
}

StudyView StudySession::Previous()
{
    return MoveTo(PreviousPosition(position, size), CountView::yes, OpenExampleSearch::no);
}

StudyView StudySession::Restore(std::optional<int> savedPosition, std::optional<WordId> savedWord)
{
    if (!HasDeck())
        return View();
    if (savedWord) {
        const std::vector<WordId>& ids = deck.Ids();
        std::optional<int> at;
        if (savedPosition && InDeck(*savedPosition, ids.size())
            && (deck.IsRandom() || ids[static_cast<std::size_t>(*savedPosition)] == *savedWord))
            at = *savedPosition;
        else if (const std::optional<std::size_t> index = deck.IndexOf(*savedWord))
            at = static_cast<int>(*index);
        if (at && deck.IndexOf(*savedWord)) {
            CardData card = ReadCard(db, Deck::SignedId(*savedWord));
            return Show(*savedWord, std::move(card), *at, CountView::no, OpenExampleSearch::yes);
        }
    }
    // The saved word is gone (or was never saved): the saved position holds
    // where the deck has it, the first card stands in for one outside.
    // Without a saved position the one the constructor set is moved on by
    // one, as a step forward would.
    const int start =
        savedPosition ? SavedStartPosition(*savedPosition, static_cast<int>(deck.Size())) : NextPosition(0, size);
    return MoveTo(start, CountView::no, OpenExampleSearch::yes);
}

std::optional<StudySession::WordId> StudySession::LiveWordAt(int& newPosition, std::optional<CardData>& card)
{
    for (;;) {
        const std::optional<WordId> id = deck.At(newPosition);
        if (!id)
            return std::nullopt;
        card = ReadCard(db, Deck::SignedId(*id));
        if (card->hasRating)
            return id;
        bool categorised = false;
        db.ForEachRow("SELECT 1 FROM category WHERE main_id = ?1 LIMIT 1",
                      {static_cast<long long>(Deck::SignedId(*id))}, [&categorised](const SqlRow&) { categorised = true; });
        if (categorised)
            return id;
        // Neither a main row nor a category row: another program deleted the
        // word. The deck query would no longer return it.
        size = std::max(0, size - static_cast<int>(deck.WordDeleted(*id)));
        if (!InDeck(newPosition, deck.Size()))
            newPosition = 0;
    }
}

StudyView StudySession::MoveTo(int newPosition, CountView count, OpenExampleSearch search)
{
    if (!HasDeck())
        return View();
    std::optional<CardData> card;
    if (const std::optional<WordId> id = LiveWordAt(newPosition, card))
        return Show(*id, std::move(*card), newPosition, count, search);
    // No word there: only the position moves; the card on display stays.
    position = newPosition;
    return View();
}

StudyView StudySession::ShowWordAt(WordId id, int newPosition, CountView count)
{
    CardData card = ReadCard(db, Deck::SignedId(id));
    return Show(id, std::move(card), newPosition, count, OpenExampleSearch::no);
}

StudyView StudySession::Show(WordId id, CardData card, int newPosition, CountView count, OpenExampleSearch search)
{
    const int wordId = Deck::SignedId(id);
    StudyView view;
    if (count == CountView::yes) {
        // A read-only database was reported at start-up; counting views is
        // not worth a message at every step.
        if (!db.IsReadOnly())
            db.Execute(statements::CountViewOf(wordId));
        db.ForEachInt(statements::SelectViewCountOf(wordId),
                      [&view](int views) { view.viewCount = wxString::Format(_("Viewed: %d"), views); });
    }
    // Moved only once everything is read, so that a failed step leaves the
    // learner where they were.
    position = newPosition;
    onDisplay = id;
    ++showings;
    view.card = std::move(card);
    view.openExampleSearch = search == OpenExampleSearch::yes;
    view.position = position;
    view.size = size;
    return view;
}

StudyView StudySession::Redraw()
{
    StudyView view = View();
    if (onDisplay)
        view.card = ReadCard(db, Deck::SignedId(*onDisplay));
    view.redrawn = true;
    return view;
}

bool StudySession::Rate(int rating)
{
    if (!onDisplay)
        return false;
    db.Execute(statements::RateWord(rating, *onDisplay));
    deck.WordRated(*onDisplay, rating);
    return true;
}

void StudySession::RatingRecorded(int rating)
{
    if (onDisplay)
        deck.WordRated(*onDisplay, rating);
}

void StudySession::RatingTakenBack(WordId id, int rating)
{
    deck.WordRated(id, rating);
}

std::optional<StudySession::Deletion> StudySession::Delete(StudyView& view)
{
    std::optional<Deletion> deletion = DeleteOnDisplay(view);
    if (deletion)
        ShowFollower(view);
    return deletion;
}

std::optional<StudySession::Deletion> StudySession::DeleteOnDisplay(StudyView& view)
{
    view = View();
    if (!onDisplay)
        return std::nullopt;
    const WordId id = *onDisplay;
    DeleteWord(db, id, ProgramClock().Now());

    Deletion deletion;
    deletion.word = id;
    deletion.position = position;
    for (std::size_t i = 0; i < deck.Ids().size(); ++i) {
        if (deck.Ids()[i] == id)
            deletion.deckIndexes.push_back(i);
    }
    // The word that followed the deleted one moves up into its place (less
    // any copies of the word that stood before it).
    const int before = static_cast<int>(deck.CopiesBefore(id, static_cast<std::size_t>(std::max(0, position))));
    size = std::max(0, size - static_cast<int>(deck.WordDeleted(id)));
    onDisplay.reset();
    int follower = deck.IsRandom() ? position : position - before;
    if (!InDeck(follower, deck.Size()))
        follower = 0;
    position = follower;
    // Until the follower is read, the page shows no word: the deleted one
    // must not stay on display, even when reading the next one fails.
    view = View();
    view.clearCard = true;
    return deletion;
}

void StudySession::ShowFollower(StudyView& view)
{
    if (deck.Size() == 0)
        return;
    StudyView next = MoveTo(position, CountView::yes, OpenExampleSearch::yes);
    if (next.card)
        view = std::move(next);
    else
        view.position = next.position, view.size = next.size;
}

void StudySession::Reinsert(WordId id, std::size_t index)
{
    deck.InsertAt(id, index);
    ++size;
}

bool StudySession::RemoveAt(WordId id, std::size_t index)
{
    if (!deck.RemoveAt(id, index))
        return false;
    size = std::max(0, size - 1);
    return true;
}

std::optional<StudySession::Departure> StudySession::MoveOn(std::optional<int> comeBackAfter, StudyView& view)
{
    view = View();
    if (!onDisplay || !InDeck(position, deck.Size()) || deck.Ids()[static_cast<std::size_t>(position)] != *onDisplay)
        return std::nullopt;
    Departure departure{*onDisplay, static_cast<std::size_t>(position), std::nullopt};
    RemoveAt(departure.word, departure.from);
    if (comeBackAfter) {
        // comeBackAfter - 1 other cards come first.
        departure.to = std::min(departure.from + static_cast<std::size_t>(std::max(1, *comeBackAfter)) - 1, deck.Size());
        Reinsert(departure.word, *departure.to);
    }
    onDisplay.reset();
    if (!InDeck(position, deck.Size()))
        position = 0;
    view = View();
    view.clearCard = true;
    return departure;
}
