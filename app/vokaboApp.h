// The application object: start-up, and the last line of defence for an
// error no handler caught.
#pragma once

#include "app/FontWarmUp.h"

#include <wx/app.h>

#include <optional>

class vokaboApp : public wxApp {
public:
    bool OnInit() override;
    bool OnExceptionInMainLoop() override;

private:
    // Begun as OnInit begins: begun before the toolkit, it slowed the
    // toolkit's own start by more than it saved.
    std::optional<FontWarmUp> fonts;
};
