// Rating the word on display, and deleting it.
#include "mainwindow/mainApp.h"
#include "store/Statements.h"

void mainApp::OnRate1Click(wxCommandEvent&)
{
    RateCurrentWord(1);
}

void mainApp::OnRate2Click(wxCommandEvent&)
{
    RateCurrentWord(2);
}

void mainApp::OnRate3Click(wxCommandEvent&)
{
    RateCurrentWord(3);
}

void mainApp::OnRate4Click(wxCommandEvent&)
{
    RateCurrentWord(4);
}

void mainApp::RateCurrentWord(int rating)
{
    if (!wordShown)
        return;
    Guarded([&] {
        // A grade writes the same rating, in one change with its log entry
        // and the word's memory state.
        if (GradeCurrentWord(rating))
            return;
        db.Execute(statements::RateWord(rating, currentWordId));
        HighlightRating(rating);
        deck.WordRated(currentWordId, rating);
    });
}

void mainApp::OnDeleteClick(wxCommandEvent& event)
{
    if (!wordShown)
        return;
    bool deleted = false;
    Guarded([&] {
        // One change: the word goes from all five tables or from none.
        WordDatabase::Transaction deletion(db);
        for (int step = 0; step < statements::deletionCount; ++step)
            db.Execute(statements::DeleteWord(step, currentWordId));
        deletion.Commit();
        deleted = true;
    });
    if (!deleted)
        return;
    deck.WordDeleted(currentWordId);
    // The deleted word may stay on screen when no card follows it; it can
    // no longer be rated or deleted.
    wordShown = false;
    OnNextClick(event);
}
