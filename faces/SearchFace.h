// The face of search/ on the main window: the search field and its result
// list, and the deck of the results, which Escape leaves for the deck and
// card the learner was at (study/Detour).
#pragma once

#include "faces/StudyHost.h"
#include "search/WordSearch.h"
#include "study/Detour.h"

#include <functional>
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
    bool EnsureList();
    bool EnsureIndex();
    void BindTypingKeys(wxWindow* typingControl);

    StudyHost& host;
    const StudyControls controls;
    wxSearchCtrl* field = nullptr;
    wxListCtrl* results = nullptr;
    wxStaticText* resultsDeckLabel = nullptr;
    wxWindow* noWords = nullptr;
    wxHyperlinkCtrl* suggestionLink = nullptr;
    wxString suggestion;
    wxString resultsLabelText; // as the layout file has it
    std::vector<search::SearchHit> hits;
    bool indexReady = false;
    bool buildingIndex = false;
    // The last build failed (a full disk, a locked file): it was reported,
    // and only the learner's asking (Ctrl+F, Enter) tries again, so that
    // the focus coming back after the message starts no second build.
    bool buildFailed = false;
    study::DeckDetour detour;
    std::function<bool(const wxString&)> textTaker;
};
