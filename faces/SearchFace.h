// SPDX-License-Identifier: GPL-3.0-or-later
// The face of search/ on the main window: the search field and its result
// list, and the deck of the results, which Escape leaves for the deck and
// card the learner was at (study/Detour).
#pragma once

#include "faces/StudyHost.h"
#include "search/BackgroundIndexBuild.h"
#include "search/WordSearch.h"
#include "study/Detour.h"

#include <functional>

#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxCommandEvent;
class wxHyperlinkCtrl;
class wxListCtrl;
class wxListEvent;
class wxSearchCtrl;
class wxStaticText;
class wxWindow;

class SearchFace {
public:
    explicit SearchFace(StudyHost& host);
    // Stops a build of the index in hand (waiting for its thread).
    ~SearchFace();
    SearchFace(const SearchFace&) = delete;
    SearchFace& operator=(const SearchFace&) = delete;

    void Focus();
    // Back to the deck the results replaced; the list closed.
    void Leave();
    // Opens the results deck at the hit at index.
    void OpenResult(long index);
    // Studies ids as a results deck (another feature's list of found
    // words), from the word at index; the label over the card says what
    // the deck is (empty: the search results, as the layout file says).
    void StudyWords(std::vector<Deck::WordId> ids, long index, const wxString& deckLabel = wxString());
    // Typed or pasted text goes to taker first; it keeps the text (the field
    // is emptied) by returning true.
    void PassTextsTo(std::function<bool(const wxString&)> taker) { textTaker = std::move(taker); }
    const std::vector<search::SearchHit>& Hits() const { return hits; }
    // A row a feature puts before the words found for a query (the kanji
    // typed alone, with its readings and meanings): Enter or a double click
    // on it runs open instead of studying the words.
    struct LeadRow {
        wxString writtenForm;
        wxString reading;
        wxString gloss;
        std::function<void()> open;
    };
    using LeadFor = std::function<std::optional<LeadRow>(const wxString& query)>;
    void PutFirst(LeadFor leadFor) { this->leadFor = std::move(leadFor); }
    // The row before the words of the last search, when there is one.
    const std::optional<LeadRow>& Lead() const { return lead; }
    // The index is being prepared, the window usable meanwhile.
    bool PreparingIndex() const { return index == IndexState::preparing; }
    // The session's deck changed: any deck but the results forgets the deck
    // they replaced.
    void DeckChanged();

private:
    void OnText(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnResultActivated(wxListEvent& event);
    void ShowList(bool shown);
    // "No words found" over the empty list, with the nearest spelling the
    // index knows when there is one (search::SuggestSpelling).
    void ShowNoWords();
    void TakeSuggestion();
    void FillList();
    // The written column as wide as its longest form (within bounds), the
    // meaning column taking what the list has left.
    void FitColumns();
    bool EnsureList();
    bool EnsureIndex();
    // Starts the build of an index the file lacks: at once for a file of
    // one step's words, on a thread for a writable file, a step at a time
    // from the event loop for a read-only one (its temporary tables belong
    // to the window's connection).
    void StartIndexBuild(WordDatabase& db);
    void StepIndexBuildHere();
    void ShowPreparing(double done);
    // With search, the text typed during the build is searched.
    enum class TypedMeanwhile { none, search };
    void IndexBuilt(TypedMeanwhile typed);
    void HidePreparing();
    // A failure in a Guarded action was shown there (no error given here);
    // one from the build's thread is shown now, the same way.
    void IndexBuildFailed(const std::optional<StoreError>& unreported);
    // Waits for the build's thread, and gives the window's connection its
    // part in the log back.
    void EndBackgroundBuild();
    // Runs a function on the window's thread, unless the face is gone.
    void OnWindowThread(std::function<void()> action);
    void BindTypingKeys(wxWindow* typingControl);

    enum class IndexState {
        unknown,
        preparing,
        ready,
        // The last build failed (a full disk, a locked file): it was
        // reported, and only the learner's asking (Ctrl+F, Enter) tries
        // again, so that the focus coming back after the message starts no
        // second build.
        failed,
    };

    StudyHost& host;
    const StudyControls controls;
    wxSearchCtrl* field = nullptr;
    wxListCtrl* results = nullptr;
    wxStaticText* resultsDeckLabel = nullptr;
    wxWindow* noWords = nullptr;
    wxHyperlinkCtrl* suggestionLink = nullptr;
    wxString suggestion;
    wxString resultsLabelText; // as the layout file has it
    wxStaticText* preparingLabel = nullptr;
    std::vector<search::SearchHit> hits;
    LeadFor leadFor;
    std::optional<LeadRow> lead;
    IndexState index = IndexState::unknown;
    std::unique_ptr<search::BackgroundIndexBuild> background;
    std::unique_ptr<search::SearchIndexBuild> buildHere;
    wxTimer stepTimer;
    // Whether the face still exists, for what the build's thread posted.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    study::DeckDetour detour;
    std::function<bool(const wxString&)> textTaker;
};
