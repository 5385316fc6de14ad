// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own messages to the learner. Each is also written to
// standard error, where a launcher or a terminal keeps it.
#pragma once

#include <wx/string.h>

class wxWindow;

void ShowError(wxWindow* parent, const wxString& text);
void ShowWarning(wxWindow* parent, const wxString& text);
// What an action did, when the learner needs to know (where a file went).
void ShowInformation(wxWindow* parent, const wxString& text);
// Asks whether to try an action again or to go on without it; true for
// again. The labels name both answers.
bool AskTryAgain(wxWindow* parent, const wxString& text, const wxString& againLabel, const wxString& withoutLabel);
// Asks a question with two answers, the first the default; true for it.
bool AskQuestion(wxWindow* parent, const wxString& text, const wxString& yesLabel, const wxString& noLabel);

extern const char* const messageCaption;
