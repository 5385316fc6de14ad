// Rating the word on display, and deleting it.
#include "mainwindow/mainApp.h"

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
    // In recall mode the answer comes before the rating.
    if (!recall.RatingAllowed())
        return;
    Guarded([&] {
        if (!session.WordOnDisplay())
            return;
        RatingChange before = RatingBefore(db, *session.WordOnDisplay());
        // A grade writes the same rating, in one change with its log entry
        // and the word's memory state.
        if (GradeCurrentWord(rating)) {
            if (lastGrade)
                RecordRating(RatingBefore(*lastGrade));
            return;
        }
        if (session.Rate(rating)) {
            HighlightRating(rating);
            RecordRating(std::move(before));
        }
    });
}

void mainApp::OnDeleteClick(wxCommandEvent&)
{
    StudyView view;
    Guarded([&] {
        const std::optional<Deck::WordId> word = session.WordOnDisplay();
        if (!word)
            return;
        UndoEntry undo = DeletionEntry(*word);
        try {
            session.Delete(view);
        } catch (const StoreError&) {
            // A deletion that went through is shown as such even when the
            // next card could not be read, and can be undone.
            if (session.WordOnDisplay() != word)
                RecordDeletion(std::move(undo));
            ShowView(view);
            throw;
        }
        RecordDeletion(std::move(undo));
        ShowView(view);
    });
}
