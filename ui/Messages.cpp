// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Messages.h"

#include <wx/msgdlg.h>

#include <cstdio>

const char* const messageCaption = "Vokabo";

namespace {

void WriteToStandardError(const wxString& text)
{
    // The text is an argument and not the format, so a percent sign in it is printed as it is. The
    // converted bytes are a temporary that lives until fprintf has returned.
    std::fprintf(stderr, "vokabo: %s\n", static_cast<const char*>(text.utf8_str()));
}

void Report(wxWindow* parent, const wxString& text, long icon)
{
    // Written first, since the message box returns only once it is closed; the line is there while
    // the box still waits.
    WriteToStandardError(text);
    wxMessageBox(text, messageCaption, wxOK | wxCENTRE | icon, parent);
}

} // namespace

void ShowError(wxWindow* parent, const wxString& text)
{
    Report(parent, text, wxICON_ERROR);
}

void ShowWarning(wxWindow* parent, const wxString& text)
{
    Report(parent, text, wxICON_WARNING);
}

void ShowInformation(wxWindow* parent, const wxString& text)
{
    Report(parent, text, wxICON_INFORMATION);
}

bool AskQuestion(wxWindow* parent, const wxString& text, const wxString& yesLabel, const wxString& noLabel)
{
    WriteToStandardError(text);
    wxMessageDialog question(parent, text, messageCaption, wxYES_NO | wxYES_DEFAULT | wxCENTRE | wxICON_QUESTION);
    // Only the words on the buttons change; the answer still arrives as wxID_YES.
    question.SetYesNoLabels(yesLabel, noLabel);
    // Whatever ends the dialog other than the yes button counts as no.
    return question.ShowModal() == wxID_YES;
}

bool AskTryAgain(wxWindow* parent, const wxString& text, const wxString& againLabel, const wxString& withoutLabel)
{
    WriteToStandardError(text);
    // Differs from AskQuestion in its warning icon. Trying again is the default button, so Enter
    // chooses it.
    wxMessageDialog question(parent, text, messageCaption, wxYES_NO | wxYES_DEFAULT | wxCENTRE | wxICON_WARNING);
    question.SetYesNoLabels(againLabel, withoutLabel);
    return question.ShowModal() == wxID_YES;
}

