// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: start-up, and the last line of defence for an
// error no handler caught.
#pragma once

#include "app/CommandLine.h"
#include "app/FontWarmUp.h"
#include "app/SingleInstance.h"

#include <wx/app.h>

#include <functional>
#include <optional>

class wxCommandEvent;

class vokaboApp : public wxApp {
public:
    bool OnInit() override;
    bool OnExceptionInMainLoop() override;
    // Whether the toolkit started and OnInit was reached: main tells a
    // display the toolkit refused from a start that failed later.
    static bool Initialised() { return initialised; }
    // Whether this start ended by handing over to the program already
    // running on the data folder, which is a success.
    static bool HandedOver() { return handedOver; }
    // Read from the command line before the toolkit starts.
    static void SetDataFolder(DataFolder folder) { dataFolder = folder; }

private:
    static inline bool initialised = false;
    static inline bool handedOver = false;
    static inline DataFolder dataFolder = DataFolder::plain;
    // The study window, made once the word database is in place.
    bool OpenStudyWindow();
    void RaiseStudyWindow();
    // A restore asked for from the window (ui/RestoreRequest.h): the
    // window closes, the backup is carried in, the window opens again.
    void OnRestoreRequest(wxCommandEvent& event);
    // The same for a dictionary imported from the window (faces/ImportFace.h).
    void OnUpdateRequest(wxCommandEvent& event);
    void ReplaceDatabaseWithWindowClosed(const std::function<void()>& replace);

    SingleInstance single;

    // Begun as OnInit begins: begun before the toolkit, it slowed the
    // toolkit's own start by more than it saved.
    std::optional<FontWarmUp> fonts;
};
