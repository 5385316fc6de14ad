// Undo in the main window: Ctrl+Z takes back the last rating or deletion,
// puts the word back on display at its place, and the note under the card
// says what happened.
#include "mainwindow/mainApp.h"
#include "store/Statements.h"
#include "undo/UndoStack.h"

#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

void mainApp::SetUpUndo()
{
    undoNote = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ID_UNDONOTE")));
    Bind(wxEVT_MENU, &mainApp::OnUndo, this, XRCID("ID_UNDO"));
}

void mainApp::ShowUndoNote(const wxString& note)
{
    // A layout without the note still undoes; it only tells nothing.
    if (undoNote == nullptr)
        return;
    undoNote->SetLabel(note);
    undoNote->SetToolTip(note);
    undoNote->GetParent()->Layout();
}

void mainApp::RecordRating(RatingChange change)
{
    if (!session.WordOnDisplay())
        return;
    UndoEntry entry;
    entry.wordId = *session.WordOnDisplay();
    entry.place = {static_cast<long long>(session.DeckBuild()), session.Position()};
    entry.change = std::move(change);
    undoStack.Push(std::move(entry));
    ShowUndoNote(wxEmptyString);
}

UndoEntry mainApp::DeletionEntry(Deck::WordId word)
{
    Deletion deletion{SnapshotWord(db, word), {}};
    const std::vector<Deck::WordId>& ids = session.CurrentDeck().Ids();
    for (std::size_t index = 0; index < ids.size(); ++index) {
        if (ids[index] == word)
            deletion.deckIndexes.push_back(index);
    }
    UndoEntry entry;
    entry.wordId = word;
    entry.wordLabel = WordLabel(deletion.rows);
    entry.place = {static_cast<long long>(session.DeckBuild()), session.Position()};
    entry.change = std::move(deletion);
    return entry;
}

void mainApp::RecordDeletion(UndoEntry entry)
{
    ShowUndoNote(wxString::Format(L"Deleted \u201C%s\u201D. Ctrl+Z brings it back.", entry.wordLabel));
    undoStack.Push(std::move(entry));
}

void mainApp::ShowViewCountOf(Deck::WordId word)
{
    // The word back on display is not viewed anew, but the counter must not
    // go on showing the views of the card it replaces.
    db.ForEachInt(statements::SelectViewCountOf(Deck::SignedId(word)),
                  [this](int views) { viewCountText->SetLabel(wxString::Format("Viewed: %d", views)); });
}

void mainApp::OnUndo(wxCommandEvent&)
{
    if (undoStack.Empty())
        return;
    Guarded([this] {
        // Taken off the stack once the database is back as it was: a fault
        // in showing the word afterwards must not let it be put back twice.
        const UndoEntry entry = *undoStack.Top();
        TakeBack(db, entry);
        undoStack.Pop();
        ShowUndoNote(wxEmptyString);
        const bool sameDeck =
            session.HasDeck() && entry.place.deckBuild == static_cast<long long>(session.DeckBuild());
        if (const auto* deletion = std::get_if<Deletion>(&entry.change)) {
            ShowUndoNote(wxString::Format(sameDeck ? L"\u201C%s\u201D is back."
                                                   : L"\u201C%s\u201D is back in the word list.",
                                          entry.wordLabel));
            if (sameDeck) {
                for (const std::size_t index : deletion->deckIndexes)
                    session.Reinsert(entry.wordId, index);
            }
        } else {
            const RatingChange& rating = std::get<RatingChange>(entry.change);
            if (rating.previousRating) {
                // A rated deck takes the word back in when its old rating
                // was the deck's.
                const auto* stored = std::get_if<long long>(&*rating.previousRating);
                session.RatingTakenBack(entry.wordId, stored != nullptr ? static_cast<int>(*stored) : 0);
            }
        }
        // A grade taken back, or a word back in the word list, changes what
        // is due and new.
        ShowReviewCounts();
        // The word comes back on display at its place, its answer shown, to
        // be rated anew; no view is counted.
        if (sameDeck) {
            ShowView(session.ShowWordAt(entry.wordId, entry.place.position, false));
            RevealAnswer();
            ShowViewCountOf(entry.wordId);
        } else if (session.WordOnDisplay() == entry.wordId) {
            ShowView(session.Redraw());
        }
    });
}
