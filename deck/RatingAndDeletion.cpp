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
    Guarded([&] {
        if (!session.WordOnDisplay())
            return;
        // A grade writes the same rating, in one change with its log entry
        // and the word's memory state.
        if (GradeCurrentWord(rating))
            return;
        if (session.Rate(rating))
            HighlightRating(rating);
    });
}

void mainApp::OnDeleteClick(wxCommandEvent&)
{
    StudyView view;
    Guarded([&] {
        try {
            session.Delete(view);
        } catch (const StoreError&) {
            // A deletion that went through is shown as such even when the
            // next card could not be read.
            ShowView(view);
            throw;
        }
        ShowView(view);
    });
}
