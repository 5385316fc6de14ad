#include "faces/SearchFace.h"

#include "search/SearchIndex.h"
#include "search/SpellingSuggestion.h"
#include "ui/DeferredControl.h"
#include "ui/KeyTable.h"

#include <wx/busyinfo.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

enum SearchColumn { writtenColumn, readingColumn, glossColumn, ratingColumn };

const char* const descriptiveText = "Written form, kana, romaji or English (Ctrl+F)";

// A dictionary form found from a conjugated query says so: "食べる — from 食べた".
wxString ConjugatedMark(const search::SearchHit& hit)
{
    if (hit.conjugatedFrom.empty())
        return hit.writtenForm;
    return (hit.writtenForm.empty() ? hit.reading : hit.writtenForm) + L" \u2014 from " + hit.conjugatedFrom;
}

} // namespace

SearchFace::SearchFace(StudyHost& host) : host(host), controls(host.Controls())
{
    wxFrame& frame = host.Frame();
    field = dynamic_cast<wxSearchCtrl*>(frame.FindWindow(XRCID("ID_SEARCH")));
    resultsDeckLabel = dynamic_cast<wxStaticText*>(frame.FindWindow(XRCID("ID_SEARCHDECKLABEL")));
    if (resultsDeckLabel != nullptr)
        resultsLabelText = resultsDeckLabel->GetLabel();
    if (field == nullptr)
        return;
    field->ShowCancelButton(true);
    field->SetDescriptiveText(descriptiveText);

    field->Bind(wxEVT_TEXT, &SearchFace::OnText, this);
    field->Bind(wxEVT_SEARCH, &SearchFace::OnEnter, this);
    field->Bind(wxEVT_TEXT_ENTER, &SearchFace::OnEnter, this);
    field->Bind(wxEVT_SEARCH_CANCEL, [this](wxCommandEvent&) { Leave(); });
    BindTypingKeys(field);
    // Down arrow from the field into the list.
    field->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_DOWN && results != nullptr && results->IsShown() &&
            results->GetItemCount() > 0) {
            results->SetFocus();
            results->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                  wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            return;
        }
        event.Skip();
    });
    // The keys of the study loop act from the start: the field is not the
    // first control to have the focus.
    controls.cardPage->SetFocus();
    host.Keys().Add({{wxACCEL_CTRL, 'f', "key_search"}, {wxACCEL_NORMAL, WXK_ESCAPE, "key_search_back"}});
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Focus(); }, XRCID("key_search"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { Leave(); }, XRCID("key_search_back"));
}

bool SearchFace::EnsureList()
{
    // Made with the first search, in the card's place.
    if (results != nullptr)
        return true;
    results = dynamic_cast<wxListCtrl*>(LoadControlAfter("ID_SEARCHRESULTS", "wxListCtrl", controls.cardPage,
                                                         wxSizerFlags(1).Border(wxLEFT | wxRIGHT, 6).Expand()));
    if (results == nullptr)
        return false;
    results->AppendColumn("Written", wxLIST_FORMAT_LEFT, 150);
    results->AppendColumn("Reading", wxLIST_FORMAT_LEFT, 170);
    results->AppendColumn("Meaning", wxLIST_FORMAT_LEFT, 330);
    results->AppendColumn("Rating", wxLIST_FORMAT_CENTER, 60);
    results->Bind(wxEVT_LIST_ITEM_ACTIVATED, &SearchFace::OnResultActivated, this);
    BindTypingKeys(results);
    return true;
}

void SearchFace::BindTypingKeys(wxWindow* typingControl)
{
    typingControl->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        host.Keys().UseTypingKeys(true);
        // The index is made (once) as the learner comes to the field,
        // not in the middle of their typing.
        if (!indexReady && !buildFailed)
            host.Frame().CallAfter([this] {
                if (EnsureIndex())
                    field->SetFocus();
            });
        event.Skip();
    });
    typingControl->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        host.Keys().UseTypingKeys(false);
        event.Skip();
    });
}

void SearchFace::Focus()
{
    if (field == nullptr)
        return;
    buildFailed = false;
    field->SetFocus();
    field->SelectAll();
}

bool SearchFace::EnsureIndex()
{
    if (indexReady)
        return true;
    // The notice is painted by a short run of the event loop; events that
    // come in meanwhile must not start a second build.
    if (buildingIndex)
        return false;
    buildingIndex = true;
    host.Guarded([this] {
        WordDatabase& db = host.Database();
        if (!search::SearchIndexIsReady(db)) {
            wxBusyCursor busy;
            wxBusyInfo building(wxBusyInfoFlags()
                                    .Parent(&host.Frame())
                                    .Text("Preparing the search index (once, a few seconds)..."));
            // GTK maps and paints the notice only from the event loop; user
            // input waits until the build is done.
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->YieldFor(wxEVT_CATEGORY_UI);
            search::BuildSearchIndex(db);
        }
        indexReady = true;
        field->SetDescriptiveText(descriptiveText);
    });
    buildingIndex = false;
    buildFailed = !indexReady;
    if (buildFailed)
        field->SetDescriptiveText("The search index could not be prepared: press Enter to try again");
    return indexReady;
}

void SearchFace::OnText(wxCommandEvent&)
{
    const wxString query = field->GetValue();
    if (textTaker && textTaker(query)) {
        field->ChangeValue(wxString());
        ShowList(false);
        return;
    }
    if (query.Strip(wxString::both).empty()) {
        hits.clear();
        if (results != nullptr)
            results->DeleteAllItems();
        ShowList(false);
        return;
    }
    if (buildFailed || !EnsureIndex() || !EnsureList())
        return;
    suggestion.clear();
    // One fault, one message: no suggestion is looked for after a failed
    // search.
    host.Guarded([&] {
        hits = search::FindWords(host.Database(), query);
        if (hits.empty())
            suggestion = search::SuggestSpelling(host.Database(), query);
    });
    FillList();
    ShowList(true);
    ShowNoWords();
}

void SearchFace::ShowNoWords()
{
    if (noWords == nullptr && hits.empty()) {
        // Made with the first search that finds nothing, above the list.
        noWords = LoadControlAfter("ID_SEARCHNOWORDS", "wxPanel", controls.cardPage,
                                   wxSizerFlags().Border(wxLEFT | wxRIGHT, 6).Expand());
        if (noWords != nullptr)
            suggestionLink = dynamic_cast<wxHyperlinkCtrl*>(noWords->FindWindow(XRCID("ID_SEARCHSUGGESTION")));
        if (suggestionLink != nullptr)
            suggestionLink->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { TakeSuggestion(); });
    }
    // Words found, as most keys give: nothing to change.
    if (noWords == nullptr || (!hits.empty() && !noWords->IsShown()))
        return;
    if (suggestionLink != nullptr) {
        suggestionLink->SetLabel(wxString::Format("Did you mean %s?", suggestion));
        suggestionLink->Show(!suggestion.empty());
    }
    noWords->Show(hits.empty());
    controls.panel->Layout();
}

void SearchFace::TakeSuggestion()
{
    if (suggestion.empty())
        return;
    // A copy: the search that SetValue starts finds the next suggestion.
    const wxString taken = suggestion;
    // The focus first: on GTK it selects the field's text, which typing
    // on after the suggestion would replace.
    field->SetFocus();
    field->SetValue(taken);
    field->SetInsertionPointEnd();
}

void SearchFace::FillList()
{
    results->Freeze();
    results->DeleteAllItems();
    for (size_t i = 0; i < hits.size(); ++i) {
        const search::SearchHit& hit = hits[i];
        const long row = results->InsertItem(static_cast<long>(i), ConjugatedMark(hit));
        results->SetItem(row, readingColumn, hit.reading);
        results->SetItem(row, glossColumn, hit.firstGloss);
        results->SetItem(row, ratingColumn, hit.rating > 0 ? wxString::Format("%d", hit.rating) : wxString());
    }
    if (!hits.empty())
        results->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    results->Thaw();
}

void SearchFace::ShowList(bool shown)
{
    if (!shown && noWords != nullptr && noWords->IsShown()) {
        noWords->Hide();
        controls.panel->Layout();
    }
    if (results == nullptr || results->IsShown() == shown)
        return;
    results->Show(shown);
    controls.cardPage->Show(!shown);
    controls.panel->Layout();
}

void SearchFace::OnEnter(wxCommandEvent& event)
{
    if (buildFailed) {
        buildFailed = false;
        OnText(event);
        return;
    }
    if (hits.empty()) {
        TakeSuggestion();
        return;
    }
    const long selected = results->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    OpenResult(selected >= 0 ? selected : 0);
}

void SearchFace::OnResultActivated(wxListEvent& event)
{
    OpenResult(event.GetIndex());
}

void SearchFace::OpenResult(long index)
{
    if (index < 0 || static_cast<size_t>(index) >= hits.size())
        return;
    std::vector<Deck::WordId> ids;
    for (const search::SearchHit& hit : hits)
        ids.push_back(hit.wordId);
    StudyWords(std::move(ids), index);
}

void SearchFace::StudyWords(std::vector<Deck::WordId> ids, long index, const wxString& deckLabel)
{
    StudySession& session = host.Session();
    detour.Leave(session, controls.viewCountText->GetLabel());
    // In the results deck a rating is a rating, as in a category deck.
    host.Guarded([&] {
        host.StudyIds(StudyMode::searchResults, std::move(ids), CountView::yes);
        if (index > 0)
            host.ShowView(session.MoveTo(static_cast<int>(index), CountView::yes, OpenExampleSearch::yes));
    });
    host.EnableStudyControls();
    controls.ratingFilterChoice->Disable();
    resultsDeckLabel->SetLabel(deckLabel.empty() ? resultsLabelText : deckLabel);
    resultsDeckLabel->Show();
    ShowList(false);
    controls.cardPage->SetFocus();
}

void SearchFace::Leave()
{
    if (field == nullptr)
        return;
    const bool listShown = results != nullptr && results->IsShown();
    if (!listShown && !detour.Away()) {
        // Escape in the field with nothing typed gives the study keys back.
        controls.cardPage->SetFocus();
        return;
    }
    field->ChangeValue(wxString());
    hits.clear();
    if (results != nullptr)
        results->DeleteAllItems();
    ShowList(false);
    if (const std::optional<wxString> viewCount = detour.ComeBack(host.Session()))
        host.ShowReturnedDeck(*viewCount);
    controls.cardPage->SetFocus();
}

void SearchFace::DeckChanged()
{
    if (host.Session().Mode() == StudyMode::searchResults)
        return;
    detour.Forget();
    if (resultsDeckLabel != nullptr && resultsDeckLabel->IsShown()) {
        resultsDeckLabel->Hide();
        controls.panel->Layout();
    }
}
