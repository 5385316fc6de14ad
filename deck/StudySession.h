// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of studying a deck, without a window: which card a step, a
// rating or a deletion leads to, what is counted and written on the way, and
// what the window must then show. The main window and the benchmarks both
// drive this class. Which kind of deck is studied (StudyMode) is the
// session's to hold; the rules that combine it with other features (grades,
// undo, the search results) live in study/.
//
// A session holds the deck (its word ids), the position of the card on
// display and the word on display. Each action reads everything it needs
// before it changes anything of the session, so that a database fault
// (StoreError, thrown on) leaves the learner where they were.
#pragma once

#include "deck/CardReading.h"
#include "deck/Deck.h"
#include "deck/DeckLoad.h"
#include "deck/StudyMode.h"
#include "store/WordDatabase.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the window shows after an action.
struct StudyView {
    // The card to draw now; none: the page stays as it is.
    std::optional<CardData> card;
    // No word is on display any more (the last word of the deck was
    // deleted): the page is to be emptied.
    bool clearCard = false;
    // "Viewed: n" when a view was counted; empty: the counter stays.
    wxString viewCount;
    // Whether the example search may open for the card's readings.
    bool openExampleSearch = false;
    // The card on display drawn again (Redraw), not a card newly shown: in
    // recall mode its answer stays as hidden or as shown as it was.
    bool redrawn = false;
    int position = 0; // 0-based; the display shows position + 1
    int size = 0;     // the deck size the display shows
};

// How a card comes on display: whether its view is counted, and whether the
// example search may open for its readings.
enum class CountView : bool { no = false, yes = true };
enum class OpenExampleSearch : bool { no = false, yes = true };

class StudySession {
public:
    using WordId = Deck::WordId;

    explicit StudySession(WordDatabase& db);
    // A fixed seed makes the random order repeatable, for tests.
    StudySession(WordDatabase& db, std::mt19937::result_type seed);

    // --- The deck -------------------------------------------------------
    // A deck of the category choice or the rating filter: its ids read once.
    void SetDeck(const DeckDefinition& definition);
    // The same with the ids read by the caller (a deck narrowed to the
    // common words, say): ids in the order they are to be studied.
    void SetDeck(const DeckDefinition& definition, std::vector<WordId> ids);
    // A list of ids made by a feature (the review deck, the search
    // results), studied in the given order; mode says which.
    void SetDeck(StudyMode mode, std::vector<WordId> ids);
    bool HasDeck() const { return mode != StudyMode::none; }
    StudyMode Mode() const { return mode; }
    // Counts the decks set, so that a place saved in one deck is known not
    // to be a place of the next.
    unsigned long long DeckBuild() const { return deckBuild; }
    // How the deck was built; empty for an id list.
    const DeckDefinition& Definition() const { return definition; }
    const Deck& CurrentDeck() const { return deck; }
    WordDatabase& Database() { return db; }
    // Takes the deck and place of a session kept aside (a copy), as going
    // back to a deck left for a while does; both study the same database.
    void ReturnTo(const StudySession& kept);

    int Position() const { return position; }
    // The count taken at the build, less the words deleted since. (A word
    // rated out of a rated deck still counts until the next build.)
    int Size() const { return size; }
    std::optional<WordId> WordOnDisplay() const { return onDisplay; }
    // Counts the cards put on display (a redraw is no new showing), so that
    // two actions can tell whether they met the same showing of a card.
    unsigned long long Showing() const { return showings; }

    // --- Moving -----------------------------------------------------------
    // The first card of a deck just built (Next from position -1).
    StudyView First();
    StudyView Next();     // counts the view; may open the example search
    StudyView Previous(); // counts the view; never opens the example search
    // At start-up: the saved word where it still is in the deck, else the
    // saved position (the first card when it lies outside the deck); no view
    // is counted. Without a saved position, one step on from position 0.
    StudyView Restore(std::optional<int> savedPosition, std::optional<WordId> savedWord);
    // Moves to newPosition and shows the word there; what Next and Previous
    // do after their arithmetic. A position without a word changes only the
    // position (the card on display stays).
    StudyView MoveTo(int newPosition, CountView count, OpenExampleSearch search);
    // Shows a given word at a given position, as undo puts a word back.
    StudyView ShowWordAt(WordId id, int newPosition, CountView count);
    // The card on display read again (after a change of how cards are
    // drawn, such as romaji); nothing is counted. No card when none is shown.
    StudyView Redraw();

    // --- Changing the word on display ------------------------------------
    // False when no word is on display. Throws StoreError.
    bool Rate(int rating);
    // A rating of the word on display that was written elsewhere (a grade
    // of the review scheduler): the deck follows it as it follows Rate.
    void RatingRecorded(int rating);
    // A rating put back by undo, for any word of the deck: a rated deck
    // takes the word back in when the rating is the deck's again.
    void RatingTakenBack(WordId id, int rating);

    // What undoing a deletion needs to put the word back in the deck.
    struct Deletion {
        WordId word = 0;
        int position = 0;                     // the position it was shown at
        std::vector<std::size_t> deckIndexes; // where it stood, ascending
    };
    // Deletes the word on display (recorded in deleted_word, one
    // transaction) and shows the word that followed it, counting its view;
    // in random order a new draw. The last word of the deck leads to the
    // first; the only word to an empty deck and an empty page. No deletion
    // when no word is on display. Throws StoreError.
    std::optional<Deletion> Delete(StudyView& view);
    // The same in two steps, for a caller that must keep the deletion even
    // when the follower cannot be read: DeleteOnDisplay throws only before
    // anything changed and leaves view on the empty page; ShowFollower then
    // puts the word that took its place into view (the empty page stays in
    // an empty deck).
    std::optional<Deletion> DeleteOnDisplay(StudyView& view);
    void ShowFollower(StudyView& view);
    // Puts a word back into the deck at index and counts it in the size
    // again (the rows are the caller's business).
    void Reinsert(WordId id, std::size_t index);
    // Takes the copy of a word at index out of the deck (one put there by
    // MoveOn or Reinsert); false when index holds another word.
    bool RemoveAt(WordId id, std::size_t index);

    // Where MoveOn took the word on display from, and where it put it for
    // later (none: it left the deck).
    struct Departure {
        WordId word = 0;
        std::size_t from = 0;
        std::optional<std::size_t> to;
    };
    // The word on display is done with for now, in a deck of ids (the review
    // deck): it leaves the deck, or goes comeBackAfter cards on (at the end
    // when fewer are left), and view is the empty page until ShowFollower
    // shows the word that took its place (the first word when it was the
    // last; none in an empty deck). Nothing when no word is on display.
    std::optional<Departure> MoveOn(std::optional<int> comeBackAfter, StudyView& view);
    // No word on display any more, and an empty page (a finished deck).
    void ClearDisplay() { onDisplay.reset(); }

private:
    StudyView View() const;
    // Reads the word at newPosition, skipping words that no longer exist
    // (deleted by another program) as the deck query would.
    std::optional<WordId> LiveWordAt(int& newPosition, std::optional<CardData>& card);
    StudyView Show(WordId id, CardData card, int newPosition, CountView count, OpenExampleSearch search);

    WordDatabase& db;
    Deck deck;
    DeckDefinition definition;
    StudyMode mode = StudyMode::none;
    unsigned long long deckBuild = 0;
    unsigned long long buildsMade = 0;
    int position = 0;
    int size = 0;
    std::optional<WordId> onDisplay;
    unsigned long long showings = 0;
};
