// Rating the word on display, and deleting it.
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"
#include "store/Clock.h"
#include "study/Deletion.h"
#include "study/Rating.h"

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
    if (!faces->recall.Mode().RatingAllowed())
        return;
    Guarded([&] {
        study::RatingOutcome outcome = study::RateWordOnDisplay(session, rating, KindOfRating(),
                                                                ProgramClock().Now(), faces->review.Grade());
        if (!outcome.rated)
            return;
        HighlightRating(rating);
        const std::optional<study::MoveOnOutcome> next = faces->review.Rated(outcome);
        if (outcome.replacedGrade)
            faces->undo.RecordRegrade(*outcome.undo);
        else if (outcome.undo)
            faces->undo.RecordRating(*outcome.undo);
        if (!next)
            return;
        ShowView(next->view);
        faces->review.ShowFinishedIfDone();
        if (next->followerFault)
            throw *next->followerFault;
    });
}

void mainApp::OnDeleteClick(wxCommandEvent&)
{
    Guarded([&] {
        study::DeletionOutcome deletion = study::DeleteWordOnDisplay(session);
        if (!deletion.undo)
            return;
        // A deletion that went through is shown as such even when the next
        // card could not be read, and can be undone.
        faces->undo.RecordDeletion(std::move(*deletion.undo));
        ShowView(deletion.view);
        if (deletion.followerFault)
            throw *deletion.followerFault;
    });
}
