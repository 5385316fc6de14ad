// The application object: start-up, and the last line of defence for an
// error no handler caught.
#pragma once

#include "app/FontWarmUp.h"

#include <wx/app.h>

class wxCommandEvent;

#include <optional>

class vokaboApp : public wxApp {
public:
    bool OnInit() override;
    bool OnExceptionInMainLoop() override;

private:
    // The window on the word database; false when it could not start.
    bool OpenMainWindow();
    // Before the window: a word database that does not open is replaced
    // by its newest backup if the learner agrees; false when they chose to
    // quit instead.
    bool OfferBackupIfUnreadable();
    // A restore asked for from the window (ui/RestoreRequest.h): the
    // window closes, the backup is carried in, the window opens again.
    void OnRestoreRequest(wxCommandEvent& event);

    // Begun as OnInit begins: begun before the toolkit, it slowed the
    // toolkit's own start by more than it saved.
    std::optional<FontWarmUp> fonts;
};
