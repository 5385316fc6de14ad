// The main study window: owner of the word database connection, the kana
// and part-of-speech tables and the deck, and home of every handler of the
// main window. The study operations are defined in deck/ and kana/, the tool
// bar handlers in auxwindows/.
#pragma once

#include "deck/CardReading.h"
#include "deck/CommonWords.h"
#include "deck/Deck.h"
#include "deck/DeckLoad.h"
#include "deck/PartOfSpeech.h"
#include "deck/StudySession.h"
#include "kana/KanaTable.h"
#include "recall/RecallMode.h"
#include "review/ReviewStore.h"
#include "search/WordSearch.h"

#include "undo/UndoStack.h"
#include "store/WordDatabase.h"

#include <wx/accel.h>
#include <wx/frame.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxHtmlWindow;
class wxListCtrl;
class wxListEvent;
class wxSearchCtrl;
class wxPanel;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxToolBar;
class wxSizerFlags;

// The donation page of a build's settings; empty when the build has no
// donation account (no host or button id).
wxString DonationUrl(const wxString& host, const wxString& buttonId);

class mainApp : public wxFrame {
public:
    explicit mainApp(wxWindow* parent);
    ~mainApp() override;

    // False when start-up met a fault that was already reported to the
    // learner (no database, a broken layout); the caller then destroys the
    // window without showing it.
    bool StartedUp() const { return startedUp; }

    // Deck state, read by the tests.
    const wxString& DeckQuery() const { return deckQuery; }
    int DeckPosition() const { return deckPosition; }
    int DeckSize() const { return deckSize; }
    std::uint32_t CurrentWordId() const { return currentWordId; }
    int CardZoom() const { return cardZoom; }
    // Does now what start-up left for after the first paint (reading the
    // saved deck, the minimum size, the icon); nothing when that is done.
    void FinishStartUp();
    bool StartUpFinished() const { return afterFirstPaint.empty(); }

    // The rules of stepping, rating and deleting, without the window.
    StudySession& Session() { return session; }

    // Deck selection. At start-up a saved rating filter rebuilds the deck
    // the learner quit in.
    void ApplyCategory(int selectionIndex, std::optional<int> savedRatingFilter = std::nullopt);
    void OnCategorySelect(wxCommandEvent& event);
    void OnRatingFilterSelect(wxCommandEvent& event);
    void FillCategoryTable();
    wxString CategoryCodeFor(const wxString& label) const;

    // Card page. A card is read whole (ReadCard, in the session) before
    // anything of it is shown or counted, so that a database fault leaves
    // the screen and the view counts as they were.
    void RenderCard(const CardData& card, bool openExampleSearch);
    void HighlightRating(int rating);
    // Ticking or clearing "Show romaji" redraws the card on display at once.
    void OnRomajiClick(wxCommandEvent& event);
    // Shows what a study action of the session leads to: the card, the view
    // count and the position display, and keeps the deck members in step.
    void ShowView(const StudyView& view);

    // Navigation.
    void OnNextClick(wxCommandEvent& event);
    void OnPreviousClick(wxCommandEvent& event);
    void ShowCardAtSavedPosition();

    // Rating and deletion.
    void OnRate1Click(wxCommandEvent& event);
    void OnRate2Click(wxCommandEvent& event);
    void OnRate3Click(wxCommandEvent& event);
    void OnRate4Click(wxCommandEvent& event);
    void OnDeleteClick(wxCommandEvent& event);

    // Tool bar.
    void OnNotesTool(wxCommandEvent& event);
    void OnKanaChartTool(wxCommandEvent& event);
    void OnHelpTool(wxCommandEvent& event);
    void OnDonateTool(wxCommandEvent& event);
    // The page the donation tool opens; empty disables the tool, with a
    // tool-tip saying that this build has no donation page.
    void SetDonationPage(const wxString& url);
    void OnQuitTool(wxCommandEvent& event);

    // Transliteration.
    void FillKanaTable();
    wxString ToRomaji(const wxString& reading) const;

    void ShowTips();

    // Spaced-repetition review (mainwindow/ReviewFace.cpp): the deck "Due
    // for review", the last item of ID_CHOICE1.
    bool ReviewDeckChosen() const { return reviewDeckChosen; }
    int ReviewDeckIndex() const { return reviewDeckIndex; }
    // Whether a rating is a grade now: in the review deck, and while recall
    // mode hides the answers ("recall.hide_answer").
    bool GradingApplies();
    // The rating buttons' tool-tips: the grades and their intervals while
    // ratings are grades, else the layout's own. Recall mode calls it when
    // it is switched on or off.
    void ShowGradeTips();
    // What the last rating recorded as a grade, for undo; none when the
    // last rating was no grade (or recorded nothing).
    const std::optional<review::GradeRecord>& LastGrade() const { return lastGrade; }
    // The due and new counts read again (in the review deck), as after undo
    // has taken a grade back; ShowGradeTips() does the same for the tips.
    void ShowReviewCounts();
    void OnNewWordsPerDayChange(wxSpinEvent& event);

    // Search (mainwindow/SearchFace.cpp): the field, the list of what it
    // finds, and the deck of the results, which Escape leaves for the deck
    // and card the learner was at.
    void FocusSearch();
    void OnSearchText(wxCommandEvent& event);
    void OnSearchEnter(wxCommandEvent& event);
    void OnSearchResultActivated(wxListEvent& event);
    void OpenSearchResult(long index);
    void LeaveSearch();
    bool InSearchResults() const { return leftSession != nullptr; }
    const std::vector<search::SearchHit>& SearchHits() const { return searchHits; }
    // "Common words only" and "By frequency", kept across starts.
    void OnCommonWordsToggle(wxCommandEvent& event);
    CommonWordChoice CommonChoice() const;

    // Recall mode (recall/RecallView.cpp): a new card's question first, the
    // whole card on Space, Enter or ID_SHOWANSWER.
    const RecallMode& Recall() const { return recall; }
    void OnHideAnswerToggle(wxCommandEvent& event);
    void OnDirectionSelect(wxCommandEvent& event);
    void OnShowAnswerClick(wxCommandEvent& event);

    // Undo (undo/UndoView.cpp): Ctrl+Z takes back the last rating or
    // deletion.
    const UndoStack& Undo() const { return undoStack; }
    void OnUndo(wxCommandEvent& event);

private:
    void OpenDatabase();
    void ShowSplashOnFirstRun();
    bool BuildFromLayout(wxWindow* parent);
    bool FindControls();
    void BindHandlers();
    void RestoreQuitState();
    void InstallAccelerators();

    // Fitting the desktop (mainwindow/DesktopComfort.cpp): the keys beyond
    // the described eight, the card's zoom and scroll bar, the minimum size.
    void SetUpDesktopKeys();
    void SetUpCardPage();
    void ApplyCardZoom();
    void ZoomCard(int percent);
    void ScrollCard(int pages);
    void StepToEnd(bool last);

    // A quicker start (mainwindow/QuickStart.cpp): the saved word's card
    // first; the deck, the minimum size and the icon once it is painted.
    void KeepCategoryChoiceSize();
    bool ShowSavedCardEarly(int selectionIndex, Deck::WordId word);
    wxWindow* LoadDeferredControl(const char* name, const char* className, wxWindow* after,
                                  const wxSizerFlags& flags);
    void AfterFirstPaint(std::function<void()> task);
    void OnFirstCardPaint(wxPaintEvent& event);
    void FinishStartUpBeforeCommand(wxCommandEvent& event);
    void FitMinimumSize();
    void ShowIcon();

    // Runs one user action; a database fault ends that action with a message.
    void Guarded(const std::function<void()>& action);
    void BuildDeck(const DeckDefinition& definition);
    bool HasCategoryIndex(int index) const;
    wxString CategoryLabelAt(int index) const;
    void RateCurrentWord(int rating);
    void ClearCard();
    void ShowPosition();
    void ShowDeckSize();
    void EnableStudyControls();
    // A deck that is a list of ids (the review deck): shown from its first
    // card, the view counted unless the deck is restored at start-up.
    void UseIdDeck(std::vector<Deck::WordId> ids, bool countFirstView);

    void SetUpReview();
    void RememberNewWordSource(int categoryIndex, int ratingFilter);
    std::vector<Deck::WordId> NewWordSourceIds();
    void ChooseReviewDeck(bool atStartUp);
    void LeaveReviewDeck();
    void ShowReviewControls();
    // Records the rating as a grade when grading applies; false otherwise.
    bool GradeCurrentWord(int grade);

    void SetUpSearch();
    void ShowSearchList(bool shown);
    void FillSearchList();
    bool EnsureSearchList();
    void BindTypingKeys(wxWindow* typingControl);
    bool EnsureSearchIndex();
    // The keys a text field needs for itself (letters, digits, arrows,
    // Delete, Home, End) reach it while it has the focus; the others act.
    void UseTypingKeys(bool typing);
    void ForgetLeftDeck();
    void RebuildDeck();

    void SetUpRecall();
    // The card of a study step: its question alone while recall mode hides
    // the answer, else the whole card (RenderCard).
    // A card redrawn keeps its answer as hidden or shown as it was.
    void PresentCard(const CardData& card, bool openExampleSearch, bool redrawn);
    void NoCardPresented();
    void RevealAnswer();
    void EnableRecallControls();
    void SaveRecallChoice();

    void SetUpUndo();
    void RecordRating(RatingChange change);
    // What undoing the deletion of the word on display needs, taken before
    // it is deleted.
    UndoEntry DeletionEntry(Deck::WordId word);
    void RecordDeletion(UndoEntry entry);
    void ShowUndoNote(const wxString& note);
    void ShowViewCountOf(Deck::WordId word);

    KanaTable kanaToRomaji;
    CategoryTable categoryCodes;
    WordDatabase db;
    wxString deckQuery;
    int deckPosition = 0;
    int deckSize = 0;
    std::uint32_t currentWordId = 0;

    wxWindow* donateTool = nullptr;
    wxToolBar* toolBar = nullptr;
    wxButton* rate4Button = nullptr;
    wxHtmlWindow* cardPage = nullptr;
    wxWindow* helpTool = nullptr;
    wxStaticText* categoryLabel = nullptr;
    wxButton* rate1Button = nullptr;
    wxCheckBox* randomOrderBox = nullptr;
    wxWindow* notesTool = nullptr;
    wxChoice* ratingFilterChoice = nullptr;
    wxCheckBox* romajiBox = nullptr;
    wxStaticText* ratingFilterLabel = nullptr;
    wxButton* nextButton = nullptr;
    wxButton* rate2Button = nullptr;
    wxCheckBox* exampleSearchBox = nullptr;
    wxButton* deleteButton = nullptr;
    wxStaticText* viewCountText = nullptr;
    wxButton* rate3Button = nullptr;
    wxStaticText* ofText = nullptr;
    wxWindow* quitTool = nullptr;
    wxButton* previousButton = nullptr;
    wxStaticText* positionText = nullptr;
    wxStaticText* deckSizeText = nullptr;
    wxPanel* panel = nullptr;
    wxChoice* categoryChoice = nullptr;
    wxWindow* kanaChartTool = nullptr;

    // The deck's word ids, read once per build, so that a step through the
    // deck costs no query; the word on display, which ratings and deletions
    // act on.
    StudySession session{db};
    bool startedUp = false;
    wxString donationPage;
    wxString donationTip;
    // The rest of start-up, waiting for the first paint, in order.
    std::vector<std::function<void()>> afterFirstPaint;
    // The card's text size in percent (desktop/CardZoom.h).
    int cardZoom = 100;

    int reviewDeckIndex = -1;
    bool reviewDeckChosen = false;
    // The deck the learner last chose other than the review deck, whose
    // words the review deck takes its new words from (-1: not chosen yet).
    int newWordSourceCategory = -1;
    int newWordSourceRating = 0;
    std::array<wxString, 4> describedRatingTips;
    bool gradeTipsShown = false;
    std::optional<review::GradeRecord> lastGrade;
    wxStaticText* reviewLabel = nullptr;
    wxStaticText* reviewCountsText = nullptr;
    wxStaticText* newWordsPerDayLabel = nullptr;
    wxSpinCtrl* newWordsPerDaySpin = nullptr;

    wxSearchCtrl* searchField = nullptr;
    wxListCtrl* searchResults = nullptr;
    wxStaticText* searchDeckLabel = nullptr;
    wxCheckBox* commonOnlyBox = nullptr;
    wxCheckBox* frequencyOrderBox = nullptr;
    std::vector<search::SearchHit> searchHits;
    bool searchIndexReady = false;
    bool buildingSearchIndex = false;
    // The deck the search results replaced, and what it showed.
    std::unique_ptr<StudySession> leftSession;
    bool leftReviewDeck = false;
    wxString leftViewCount;
    std::vector<wxAcceleratorEntry> accelerators;

    RecallMode recall;
    // The card whose answer is hidden, kept to be shown whole on reveal.
    struct HiddenCard {
        CardData card;
        bool openExampleSearch = false;
    };
    std::optional<HiddenCard> hiddenCard;
    wxCheckBox* hideAnswerBox = nullptr;
    wxChoice* directionChoice = nullptr;
    wxButton* showAnswerButton = nullptr;

    UndoStack undoStack;
    wxStaticText* undoNote = nullptr;

    wxDECLARE_EVENT_TABLE();
};
