/*
 * Both public functions differ only in the icon they hand to one helper, which writes to standard
 * error first because the message box blocks until the learner closes it.
 */
#include "mainwindow/Messages.h"

#include <wx/msgdlg.h>

#include <cstdio>

const char* const messageCaption = "Vokabo";

namespace {

void Report(wxWindow* parent, const wxString& text, long icon)
{
    std::fprintf(stderr, "vokabo: %s\n", static_cast<const char*>(text.utf8_str()));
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
