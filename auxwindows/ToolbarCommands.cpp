// The tool bar of the main window: the three auxiliary windows, the
// donation page and quitting.
#include "app/Settings.h"
#include "auxwindows/GanaFrame.h"
#include "auxwindows/NihongoFrame.h"
#include "auxwindows/helpFrame.h"
#include "mainwindow/Browser.h"
#include "mainwindow/mainApp.h"
#include "deck/SavedPlace.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>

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

wxString DonationUrl(const wxString& host, const wxString& buttonId)
{
    return "https://" + host + "/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=" + buttonId;
}

} // namespace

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
    wxMessageBox("Really? Thank you so much!!!!!!", wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
    OpenInBrowser(DonationUrl(settings::donateHost, settings::donateButtonId));
}

void mainApp::OnQuitTool(wxCommandEvent&)
{
    // The place kept is that of the deck the search results stand in for.
    if (InSearchResults())
        LeaveSearch();
    const DeckDefinition& deck = session.Definition();
    const std::optional<int> ratingFilter = deck.byRatingFilter ? std::optional<int>(deck.ratingFilter) : std::nullopt;
    Guarded([&] {
        WriteSavedPlace(db, categoryChoice->GetSelection(), deckPosition, ratingFilter, session.WordOnDisplay());
    });
    Close(false);
}
