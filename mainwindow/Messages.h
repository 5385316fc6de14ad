// The program's own messages to the learner. Each is also written to
// standard error, where a launcher or a terminal keeps it.
#pragma once

#include <wx/string.h>

class wxWindow;

void ShowError(wxWindow* parent, const wxString& text);
void ShowWarning(wxWindow* parent, const wxString& text);

extern const char* const messageCaption;
