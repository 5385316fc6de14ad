// The application object: start-up, and the last line of defence for an
// error no handler caught.
#pragma once

#include "app/FontWarmUp.h"

#include <wx/app.h>

#include <optional>

class wxCommandEvent;

class vokaboApp : public wxApp {
public:
    bool OnInit() override;
    bool OnExceptionInMainLoop() override;

private:
    // The window on the word database; false when it could not start.
    bool OpenMainWindow();
    // A restore asked for from the window (ui/RestoreRequest.h): the
    // window closes, the backup is carried in, the window opens again.
    void OnRestoreRequest(wxCommandEvent& event);

    // Begun as OnInit begins: begun before the toolkit, it slowed the
    // toolkit's own start by more than it saved.
    std::optional<FontWarmUp> fonts;
};
