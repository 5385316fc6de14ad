// SPDX-License-Identifier: GPL-3.0-or-later
// Rating the word on display, and deleting it.
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"
#include "store/Clock.h"
#include "study/Deletion.h"
#include "study/Rating.h"
#include "ui/Messages.h"

#include <wx/translation.h>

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

std::optional<study::RatingOutcome> mainApp::RateWithTheLearnerOnLock(int rating)
{
    // Another program holding the file past the wait (building its index,
    // say) must not cost the learner a grade without a word: they decide
    // whether to wait for it once more.
    for (;;) {
        try {
            return study::RateWordOnDisplay(session, rating, KindOfRating(), ProgramClock().Now(),
                                            faces->review.Grade());
        } catch (const StoreError& e) {
            if (!e.IsLocked())
                throw;
            if (!AskTryAgain(this, e.Message() + "\n\n" + _("The rating is not saved yet."), _("&Try again"), _("&Leave it")))
                return std::nullopt;
        }
    }
}

void mainApp::RateCurrentWord(int rating)
{
    // In recall mode the answer comes before the rating.
    if (!faces->recall.Mode().RatingAllowed())
        return;
    Guarded([&] {
        std::optional<study::RatingOutcome> rated = RateWithTheLearnerOnLock(rating);
        if (!rated)
            return;
        study::RatingOutcome& outcome = *rated;
        if (outcome.wordGone) {
            ShowWarning(this, _("The word on display is no longer in the word database (another program deleted "
                                "it), so its rating was not saved. The next word is shown."));
            ShowView(session.Next());
            return;
        }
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
