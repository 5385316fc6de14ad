// The face of search and common words on the main window: the search
// field and its result list, the deck of the results, and the two check
// boxes that narrow and order every deck. The finding itself is plain code
// in search/, the narrowing in deck/CommonWords.
#include "mainwindow/Messages.h"
#include "mainwindow/mainApp.h"
#include "search/SearchIndex.h"
#include "store/FeatureSettings.h"

#include <wx/busyinfo.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

enum SearchColumn { writtenColumn, readingColumn, glossColumn, ratingColumn };

} // namespace

void mainApp::SetUpSearch()
{
    searchField = dynamic_cast<wxSearchCtrl*>(FindWindow(XRCID("ID_SEARCH")));
    searchDeckLabel = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ID_SEARCHDECKLABEL")));
    commonOnlyBox = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("ID_COMMONONLY")));
    frequencyOrderBox = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("ID_FREQUENCYORDER")));

    if (commonOnlyBox != nullptr && frequencyOrderBox != nullptr) {
        // Reading the settings never changes the file (defaults when the
        // table is missing); both start unticked.
        commonOnlyBox->SetValue(ReadIntSetting(db, commonOnlySetting, 0) == 1);
        frequencyOrderBox->SetValue(ReadIntSetting(db, frequencyOrderSetting, 0) == 1);
        if (frequencyOrderBox->GetValue())
            randomOrderBox->SetValue(false);
        Bind(wxEVT_CHECKBOX, &mainApp::OnCommonWordsToggle, this, XRCID("ID_COMMONONLY"));
        Bind(wxEVT_CHECKBOX, &mainApp::OnCommonWordsToggle, this, XRCID("ID_FREQUENCYORDER"));
        // The two orders beyond word order exclude each other; with "By
        // frequency" clear, ticking "Random order" does what it always did.
        randomOrderBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            if (event.IsChecked() && frequencyOrderBox->GetValue()) {
                frequencyOrderBox->SetValue(false);
                wxCommandEvent toggled(wxEVT_CHECKBOX, frequencyOrderBox->GetId());
                OnCommonWordsToggle(toggled);
            }
            event.Skip();
        });
    }
    if (searchField == nullptr)
        return;
    searchField->ShowCancelButton(true);
    searchField->SetDescriptiveText("Written form, kana, romaji or English (Ctrl+F)");

    searchField->Bind(wxEVT_TEXT, &mainApp::OnSearchText, this);
    searchField->Bind(wxEVT_SEARCH, &mainApp::OnSearchEnter, this);
    searchField->Bind(wxEVT_TEXT_ENTER, &mainApp::OnSearchEnter, this);
    searchField->Bind(wxEVT_SEARCH_CANCEL, [this](wxCommandEvent&) { LeaveSearch(); });
    BindTypingKeys(searchField);
    // Down arrow from the field into the list.
    searchField->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_DOWN && searchResults != nullptr && searchResults->IsShown() &&
            searchResults->GetItemCount() > 0) {
            searchResults->SetFocus();
            searchResults->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            return;
        }
        event.Skip();
    });
    // The keys of the study loop act from the start: the field is not the
    // first control to have the focus.
    cardPage->SetFocus();
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { FocusSearch(); }, XRCID("key_search"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { LeaveSearch(); }, XRCID("key_search_back"));
}

bool mainApp::EnsureSearchList()
{
    // Made with the first search, in the card's place.
    if (searchResults != nullptr)
        return true;
    searchResults = dynamic_cast<wxListCtrl*>(LoadDeferredControl(
        "ID_SEARCHRESULTS", "wxListCtrl", cardPage, wxSizerFlags(1).Border(wxLEFT | wxRIGHT, 6).Expand()));
    if (searchResults == nullptr)
        return false;
    searchResults->AppendColumn("Written", wxLIST_FORMAT_LEFT, 150);
    searchResults->AppendColumn("Reading", wxLIST_FORMAT_LEFT, 170);
    searchResults->AppendColumn("Meaning", wxLIST_FORMAT_LEFT, 330);
    searchResults->AppendColumn("Rating", wxLIST_FORMAT_CENTER, 60);
    searchResults->Bind(wxEVT_LIST_ITEM_ACTIVATED, &mainApp::OnSearchResultActivated, this);
    BindTypingKeys(searchResults);
    return true;
}

void mainApp::BindTypingKeys(wxWindow* typingControl)
{
    typingControl->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        UseTypingKeys(true);
        // The index is made (once) as the learner comes to the field,
        // not in the middle of their typing.
        if (!searchIndexReady)
            CallAfter([this] {
                if (EnsureSearchIndex())
                    searchField->SetFocus();
            });
        event.Skip();
    });
    typingControl->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        UseTypingKeys(false);
        event.Skip();
    });
}

void mainApp::UseTypingKeys(bool typing)
{
    if (accelerators.empty())
        return;
    if (!typing) {
        SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(accelerators.size()), accelerators.data()));
        return;
    }
    // wxGTK looks a key up in the accelerator table before the focused text
    // field sees it, so "1" would rate the word instead of being typed.
    std::vector<wxAcceleratorEntry> kept;
    for (const wxAcceleratorEntry& entry : accelerators) {
        const bool withModifier = (entry.GetFlags() & (wxACCEL_CTRL | wxACCEL_ALT)) != 0;
        const int key = entry.GetKeyCode();
        if (withModifier || key == WXK_ESCAPE || (key >= WXK_F1 && key <= WXK_F24))
            kept.push_back(entry);
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(kept.size()), kept.data()));
}

void mainApp::FocusSearch()
{
    if (searchField == nullptr)
        return;
    searchField->SetFocus();
    searchField->SelectAll();
}

bool mainApp::EnsureSearchIndex()
{
    if (searchIndexReady)
        return true;
    // The notice is painted by a short run of the event loop; events that
    // come in meanwhile must not start a second build.
    if (buildingSearchIndex)
        return false;
    buildingSearchIndex = true;
    Guarded([this] {
        if (!search::SearchIndexIsReady(db)) {
            wxBusyCursor busy;
            wxBusyInfo building(
                wxBusyInfoFlags().Parent(this).Text("Preparing the search index (once, a few seconds)..."));
            // GTK maps and paints the notice only from the event loop; user
            // input waits until the build is done.
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->YieldFor(wxEVT_CATEGORY_UI);
            search::BuildSearchIndex(db);
        }
        searchIndexReady = true;
    });
    buildingSearchIndex = false;
    return searchIndexReady;
}

void mainApp::OnSearchText(wxCommandEvent&)
{
    const wxString query = searchField->GetValue();
    if (query.Strip(wxString::both).empty()) {
        searchHits.clear();
        if (searchResults != nullptr)
            searchResults->DeleteAllItems();
        ShowSearchList(false);
        return;
    }
    if (!EnsureSearchIndex() || !EnsureSearchList())
        return;
    Guarded([&] { searchHits = search::FindWords(db, query); });
    FillSearchList();
    ShowSearchList(true);
}

void mainApp::FillSearchList()
{
    searchResults->Freeze();
    searchResults->DeleteAllItems();
    for (size_t i = 0; i < searchHits.size(); ++i) {
        const search::SearchHit& hit = searchHits[i];
        const long row = searchResults->InsertItem(static_cast<long>(i), hit.writtenForm);
        searchResults->SetItem(row, readingColumn, hit.reading);
        searchResults->SetItem(row, glossColumn, hit.firstGloss);
        searchResults->SetItem(row, ratingColumn, hit.rating > 0 ? wxString::Format("%d", hit.rating) : wxString());
    }
    if (!searchHits.empty())
        searchResults->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    searchResults->Thaw();
}

void mainApp::ShowSearchList(bool shown)
{
    if (searchResults == nullptr || searchResults->IsShown() == shown)
        return;
    searchResults->Show(shown);
    cardPage->Show(!shown);
    panel->Layout();
}

void mainApp::OnSearchEnter(wxCommandEvent&)
{
    if (searchHits.empty())
        return;
    const long selected = searchResults->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    OpenSearchResult(selected >= 0 ? selected : 0);
}

void mainApp::OnSearchResultActivated(wxListEvent& event)
{
    OpenSearchResult(event.GetIndex());
}

void mainApp::OpenSearchResult(long index)
{
    if (index < 0 || static_cast<size_t>(index) >= searchHits.size())
        return;
    std::vector<Deck::WordId> ids;
    for (const search::SearchHit& hit : searchHits)
        ids.push_back(hit.wordId);
    // The deck the learner came from is kept once: a second search from the
    // results deck still leads back to it.
    std::unique_ptr<StudySession> left = std::move(leftSession);
    bool leftReview = leftReviewDeck;
    if (!left) {
        left = std::make_unique<StudySession>(session);
        leftReview = reviewDeckChosen;
        leftViewCount = viewCountText->GetLabel();
    }
    Guarded([&] {
        UseIdDeck(std::move(ids), true);
        if (index > 0)
            ShowView(session.MoveTo(static_cast<int>(index), true, true));
    });
    leftSession = std::move(left);
    leftReviewDeck = leftReview;
    // In the results deck a rating is a rating, as in a category deck.
    if (reviewDeckChosen)
        LeaveReviewDeck();
    EnableStudyControls();
    ratingFilterChoice->Disable();
    searchDeckLabel->Show();
    ShowSearchList(false);
    cardPage->SetFocus();
}

void mainApp::LeaveSearch()
{
    if (searchField == nullptr)
        return;
    const bool listShown = searchResults != nullptr && searchResults->IsShown();
    if (!listShown && !leftSession)
        return;
    searchField->ChangeValue(wxString());
    searchHits.clear();
    if (searchResults != nullptr)
        searchResults->DeleteAllItems();
    ShowSearchList(false);
    if (leftSession) {
        session.ReturnTo(*leftSession);
        const bool wasReview = leftReviewDeck;
        const wxString viewCount = leftViewCount;
        ForgetLeftDeck();
        reviewDeckChosen = wasReview;
        ShowReviewControls();
        ratingFilterChoice->Enable(!wasReview && session.Definition().query.length() > 0);
        Guarded([&] {
            deckSize = session.Size();
            ShowDeckSize();
            // The card left, read again: nothing is counted, no browser opens.
            ShowView(session.Redraw());
            viewCountText->SetLabel(viewCount);
        });
    }
    cardPage->SetFocus();
}

void mainApp::ForgetLeftDeck()
{
    leftSession.reset();
    leftReviewDeck = false;
    if (searchDeckLabel != nullptr && searchDeckLabel->IsShown()) {
        searchDeckLabel->Hide();
        panel->Layout();
    }
}

CommonWordChoice mainApp::CommonChoice() const
{
    CommonWordChoice choice;
    choice.commonOnly = commonOnlyBox != nullptr && commonOnlyBox->GetValue();
    choice.frequencyOrder = frequencyOrderBox != nullptr && frequencyOrderBox->GetValue();
    return choice;
}

void mainApp::OnCommonWordsToggle(wxCommandEvent& event)
{
    if (event.GetId() == XRCID("ID_FREQUENCYORDER") && frequencyOrderBox->GetValue())
        randomOrderBox->SetValue(false);
    // Kept for the next start where the file can keep it; the choice
    // applies all the same.
    if (!db.IsReadOnly())
        Guarded([this] {
            WriteIntSetting(db, commonOnlySetting, commonOnlyBox->GetValue() ? 1 : 0);
            WriteIntSetting(db, frequencyOrderSetting, frequencyOrderBox->GetValue() ? 1 : 0);
        });
    RebuildDeck();
}

void mainApp::RebuildDeck()
{
    // The review and search decks are not built from a category; the
    // choice applies to the next deck picked.
    if (reviewDeckChosen || leftSession || !session.HasDeck() || session.Definition().query.empty())
        return;
    Guarded([this] {
        const DeckDefinition& current = session.Definition();
        const wxString code = CategoryCodeFor(categoryChoice->GetStringSelection());
        const bool randomOrder = randomOrderBox->GetValue();
        BuildDeck(current.byRatingFilter ? RatingFilterDeck(current.ratingFilter, code, randomOrder)
                                         : CategoryDeck(code, randomOrder));
        ShowDeckSize();
        ShowView(session.First());
    });
}
