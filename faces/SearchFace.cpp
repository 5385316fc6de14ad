// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/SearchFace.h"

#include "search/SearchIndex.h"
#include "search/SpellingSuggestion.h"
#include "ui/DeferredControl.h"
#include "ui/KeyTable.h"

#include <algorithm>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

enum SearchColumn { writtenColumn, readingColumn, glossColumn, ratingColumn };

const char* const descriptiveText = wxTRANSLATE("Written form, kana, romaji or English (Ctrl+F)");

// A dictionary form found from a conjugated query says so: "食べる — from 食べた".
wxString ConjugatedMark(const search::SearchHit& hit)
{
    if (hit.conjugatedFrom.empty())
        return hit.writtenForm;
    // TRANSLATORS: the dictionary form found, then the conjugated form searched for.
    return wxString::Format(_(L"%s \u2014 from %s"), hit.writtenForm.empty() ? hit.reading : hit.writtenForm,
                            hit.conjugatedFrom);
}

wxString PreparingText(double done)
{
    return wxString::Format(_("Preparing the search index... %d%%"), static_cast<int>(done * 100));
}

} // namespace

SearchFace::SearchFace(StudyHost& host) : host(host), controls(host.Controls())
{
    wxFrame& frame = host.Frame();
    field = dynamic_cast<wxSearchCtrl*>(frame.FindWindow(XRCID("ID_SEARCH")));
    resultsDeckLabel = dynamic_cast<wxStaticText*>(frame.FindWindow(XRCID("ID_SEARCHDECKLABEL")));
    if (resultsDeckLabel != nullptr)
        resultsLabelText = resultsDeckLabel->GetLabel();
    preparingLabel = dynamic_cast<wxStaticText*>(frame.FindWindow(XRCID("ID_SEARCHPREPARING")));
    if (field == nullptr)
        return;
    field->ShowCancelButton(true);
    field->SetDescriptiveText(wxGetTranslation(descriptiveText));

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
    stepTimer.SetOwner(&frame, XRCID("search_index_step"));
    frame.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StepIndexBuildHere(); }, XRCID("search_index_step"));
}

SearchFace::~SearchFace()
{
    *alive = false;
    background.reset();
    stepTimer.Stop();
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
    results->AppendColumn(_("Written"), wxLIST_FORMAT_LEFT, 150);
    results->AppendColumn(_("Reading"), wxLIST_FORMAT_LEFT, 170);
    results->AppendColumn(_("Meaning"), wxLIST_FORMAT_LEFT, 330);
    results->AppendColumn(_("Rating"), wxLIST_FORMAT_CENTER, 60);
    results->Bind(wxEVT_LIST_ITEM_ACTIVATED, &SearchFace::OnResultActivated, this);
    results->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitColumns();
        event.Skip();
    });
    BindTypingKeys(results);
    return true;
}

void SearchFace::BindTypingKeys(wxWindow* typingControl)
{
    typingControl->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        host.Keys().UseTypingKeys(true);
        // The index is made (once) as the learner comes to the field,
        // not in the middle of their typing.
        if (index == IndexState::unknown)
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
    if (index == IndexState::failed)
        index = IndexState::unknown;
    field->SetFocus();
    field->SelectAll();
}

bool SearchFace::EnsureIndex()
{
    if (index == IndexState::ready)
        return true;
    if (index != IndexState::unknown)
        return false;
    // Events that come in during a message start no second build.
    index = IndexState::preparing;
    bool asked = false;
    host.Guarded([&] {
        WordDatabase& db = host.Database();
        if (search::SearchIndexIsReady(db))
            IndexBuilt(TypedMeanwhile::none);
        else
            StartIndexBuild(db);
        asked = true;
    });
    if (!asked)
        IndexBuildFailed(std::nullopt);
    return index == IndexState::ready;
}

void SearchFace::StartIndexBuild(WordDatabase& db)
{
    auto build = std::make_unique<search::SearchIndexBuild>(db);
    // The tables and one step of words: no longer than a step.
    if (build->StepCount() <= 2) {
        search::BuildSearchIndex(db);
        IndexBuilt(TypedMeanwhile::none);
        return;
    }
    ShowPreparing(0);
    if (!build->IntoFile()) {
        buildHere = std::move(build);
        stepTimer.StartOnce(1);
        return;
    }
    // The build's connection folds the log into the file as it grows; the
    // window's own commits would otherwise do it for the build's pages.
    db.Execute("PRAGMA wal_autocheckpoint = 0");
    search::IndexBuildEvents events;
    events.progress = [this](double done) { OnWindowThread([this, done] { ShowPreparing(done); }); };
    events.finished = [this] { OnWindowThread([this] { IndexBuilt(TypedMeanwhile::search); }); };
    events.failed = [this](const std::string& message, bool locked) {
        OnWindowThread([this, message, locked] {
            IndexBuildFailed(StoreError(wxString::FromUTF8(message), locked));
        });
    };
    background = std::make_unique<search::BackgroundIndexBuild>(db.Path(), std::move(events));
}

void SearchFace::EndBackgroundBuild()
{
    if (!background)
        return;
    background.reset();
    // SQLite's own figure: the window folds the log in again.
    host.Guarded([this] { host.Database().Execute("PRAGMA wal_autocheckpoint = 1000"); });
}

void SearchFace::OnWindowThread(std::function<void()> action)
{
    host.Frame().CallAfter([face = std::weak_ptr<bool>(alive), action = std::move(action)] {
        const std::shared_ptr<bool> there = face.lock();
        if (there && *there)
            action();
    });
}

void SearchFace::StepIndexBuildHere()
{
    if (!buildHere)
        return;
    bool more = false;
    bool failed = true;
    host.Guarded([&] {
        more = buildHere->Step();
        failed = false;
    });
    if (failed) {
        buildHere.reset();
        IndexBuildFailed(std::nullopt);
        return;
    }
    if (more) {
        ShowPreparing(buildHere->Progress());
        // A timer rather than a loop: the learner's keys and the paints
        // come in between two steps.
        stepTimer.StartOnce(1);
        return;
    }
    buildHere.reset();
    IndexBuilt(TypedMeanwhile::search);
}

void SearchFace::ShowPreparing(double done)
{
    if (index != IndexState::preparing)
        return;
    field->SetDescriptiveText(PreparingText(done));
    if (preparingLabel == nullptr)
        return;
    preparingLabel->SetLabel(PreparingText(done) + " " + _("(keep studying meanwhile)"));
    if (!preparingLabel->IsShown()) {
        preparingLabel->Show();
        controls.panel->Layout();
    }
}

void SearchFace::IndexBuilt(TypedMeanwhile typed)
{
    EndBackgroundBuild();
    index = IndexState::ready;
    field->SetDescriptiveText(wxGetTranslation(descriptiveText));
    HidePreparing();
    // What was typed during the build is searched now.
    if (typed != TypedMeanwhile::search || field->GetValue().Strip(wxString::both).empty())
        return;
    wxCommandEvent text(wxEVT_TEXT, field->GetId());
    OnText(text);
    // The list took the card's place: the keys go to the search, as if it
    // had been typed now, not to a card no longer shown.
    const wxWindow* focus = wxWindow::FindFocus();
    if (results != nullptr && results->IsShown() && focus != field && focus != results) {
        field->SetFocus();
        field->SetInsertionPointEnd();
    }
}

void SearchFace::HidePreparing()
{
    if (preparingLabel != nullptr && preparingLabel->IsShown()) {
        preparingLabel->Hide();
        controls.panel->Layout();
    }
}

void SearchFace::IndexBuildFailed(const std::optional<StoreError>& unreported)
{
    EndBackgroundBuild();
    // Before the message: the focus coming back after it must start no build.
    index = IndexState::failed;
    field->SetDescriptiveText(_("The search index could not be prepared: press Enter to try again"));
    HidePreparing();
    if (unreported)
        host.Guarded([&unreported] { throw *unreported; });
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
        lead.reset();
        if (results != nullptr)
            results->DeleteAllItems();
        ShowList(false);
        return;
    }
    if (index == IndexState::failed || !EnsureIndex() || !EnsureList())
        return;
    suggestion.clear();
    // One fault, one message: no suggestion is looked for after a failed
    // search.
    lead.reset();
    host.Guarded([&] {
        hits = search::FindWords(host.Database(), query);
        if (hits.empty())
            suggestion = search::SuggestSpelling(host.Database(), query);
        if (leadFor)
            lead = leadFor(query);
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
        suggestionLink->SetLabel(wxString::Format(_("Did you mean %s?"), suggestion));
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
    if (lead) {
        const long row = results->InsertItem(0, lead->writtenForm);
        results->SetItem(row, readingColumn, lead->reading);
        results->SetItem(row, glossColumn, lead->gloss);
    }
    const long first = lead ? 1 : 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        const search::SearchHit& hit = hits[i];
        const long row = results->InsertItem(first + static_cast<long>(i), ConjugatedMark(hit));
        results->SetItem(row, readingColumn, hit.reading);
        results->SetItem(row, glossColumn, hit.firstGloss);
        results->SetItem(row, ratingColumn, hit.rating > 0 ? wxString::Format("%d", hit.rating) : wxString());
    }
    if (!hits.empty() || lead)
        results->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    FitColumns();
    results->Thaw();
}

void SearchFace::FitColumns()
{
    const int writtenDefault = results->FromDIP(150);
    const int writtenMost = results->GetClientSize().x * 2 / 5;
    int written = writtenDefault;
    if (results->GetItemCount() > 0) {
        // "食べる — from 食べた" is wider than a plain form: the mark must show.
        results->SetColumnWidth(writtenColumn, wxLIST_AUTOSIZE);
        written = std::clamp(results->GetColumnWidth(writtenColumn) + results->FromDIP(8), writtenDefault,
                             std::max(writtenDefault, writtenMost));
    }
    results->SetColumnWidth(writtenColumn, written);
    const int others = written + results->GetColumnWidth(readingColumn) + results->GetColumnWidth(ratingColumn);
    // A little less than the whole width, so that no horizontal scroll bar
    // comes for the vertical one.
    const int rest = results->GetClientSize().x - others - results->FromDIP(24);
    results->SetColumnWidth(glossColumn, std::max(results->FromDIP(330), rest));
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
    if (index == IndexState::failed) {
        index = IndexState::unknown;
        OnText(event);
        return;
    }
    if (hits.empty() && !lead) {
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
    if (lead) {
        if (index == 0) {
            // A copy: opening may start another search.
            const std::function<void()> open = lead->open;
            if (open)
                open();
            return;
        }
        --index;
    }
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
