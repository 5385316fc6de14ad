// SPDX-License-Identifier: GPL-3.0-or-later
// The tool bar of the main window: the three auxiliary windows, the
// donation page and quitting.
#include "auxwindows/GanaFrame.h"
#include "auxwindows/NihongoFrame.h"
#include "auxwindows/helpFrame.h"
#include "deck/SavedPlace.h"
#include "mainwindow/StudyFaces.h"
#include "mainwindow/mainApp.h"
#include "ui/Browser.h"
#include "ui/Messages.h"
#include "ui/Settings.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

namespace {

// Each use opens one more window, owned by the main window as its child.
template <typename Frame>
void OpenAuxiliaryWindow(wxWindow* parent)
{
    auto* frame = new Frame(parent);
    if (frame->IsBuilt())
        frame->Show(true);
    else
        frame->Destroy();
}

const char* const noDonationPageTip = wxTRANSLATE("This build has no donation page");

} // namespace

wxString DonationUrl(const wxString& host, const wxString& buttonId)
{
    if (host.empty() || buttonId.empty())
        return wxString();
    return "https://" + host + "/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=" + buttonId;
}

void mainApp::SetDonationPage(const wxString& url)
{
    donationPage = url;
    if (toolBar == nullptr)
        return;
    const int id = XRCID("tdonate");
    if (donationTip.empty())
        donationTip = toolBar->GetToolShortHelp(id);
    toolBar->EnableTool(id, !url.empty());
    toolBar->SetToolShortHelp(id, url.empty() ? wxGetTranslation(noDonationPageTip) : donationTip);
}

void mainApp::OnNotesTool(wxCommandEvent&)
{
    OpenAuxiliaryWindow<NihongoFrame>(this);
}

void mainApp::OnKanaChartTool(wxCommandEvent&)
{
    OpenAuxiliaryWindow<GanaFrame>(this);
}

void mainApp::OnHelpTool(wxCommandEvent&)
{
    OpenAuxiliaryWindow<helpFrame>(this);
}

void mainApp::OnDonateTool(wxCommandEvent&)
{
    if (donationPage.empty())
        return;
    wxMessageBox(_("Really? Thank you so much!!!!!!"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
    OpenInBrowser(donationPage);
}

void mainApp::OnQuitTool(wxCommandEvent&)
{
    // The place kept is that of the deck the search results stand in for.
    if (session.Mode() == StudyMode::searchResults)
        faces->search.Leave();
    const DeckDefinition& deck = session.Definition();
    const std::optional<int> ratingFilter = deck.byRatingFilter ? std::optional<int>(deck.ratingFilter) : std::nullopt;
    for (;;) {
        try {
            WriteSavedPlace(db, categoryChoice->GetSelection(), session.Position(), ratingFilter, session.WordOnDisplay());
            break;
        } catch (const StoreError& e) {
            // Trying again helps only when another program holds the file
            // (a read-only connection stays read-only, a deleted file stays
            // deleted).
            if (!e.IsLocked()) {
                ShowError(this, e.Message());
                break;
            }
            // Another program may let go of the file: the learner decides
            // whether to wait for it or to lose the place.
            if (!AskTryAgain(this, e.Message() + "\n\n" + _("The place where you stopped is not saved yet."), _("&Try again"),
                             _("&Quit without saving")))
                break;
        }
    }
    Close(false);
}
