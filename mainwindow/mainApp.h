// SPDX-License-Identifier: GPL-3.0-or-later
// The main study window: owner of the word database connection, the kana
// and part-of-speech tables and the study session, home of the described
// handlers, and the wiring of the features' faces (faces/, held in
// StudyFaces), which it serves as their StudyHost. The study operations are
// defined in deck/ and kana/, the tool bar handlers in auxwindows/, each in
// a file named mainApp*.cpp.
#pragma once

#include "deck/CardReading.h"
#include "deck/PartOfSpeech.h"
#include "deck/StudySession.h"
#include "faces/StudyHost.h"
#include "kana/KanaTable.h"
#include "store/WordDatabase.h"
#include "ui/KeyTable.h"

#include <wx/frame.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxHtmlWindow;
class wxPanel;
class wxStaticText;
class wxToolBar;
struct StudyFaces;
namespace study {
struct RatingOutcome; // study/Rating.h
}

// The donation page of a build's settings; empty when the build has no
// donation account (no host or button id).
wxString DonationUrl(const wxString& host, const wxString& buttonId);

class mainApp : public wxFrame, private StudyHost {
public:
    explicit mainApp(wxWindow* parent);
    ~mainApp() override;

    // False when start-up met a fault that was already reported to the
    // learner (no database, a broken layout); the caller then destroys the
    // window without showing it.
    bool StartedUp() const { return startedUp; }

    // The deck, as the session holds it. A deck of ids has no SQL text.
    const wxString& DeckQuery() const { return session.Definition().query; }
    int DeckPosition() const { return session.Position(); }
    int DeckSize() const { return session.Size(); }
    // The word on display; 0 when none is.
    std::uint32_t CurrentWordId() const { return session.WordOnDisplay().value_or(0); }
    // The window's keys, which its menu bar shows.
    const KeyTable& KeyCommands() const { return keys; }
    // Does now what start-up left for after the first paint (reading the
    // saved deck, the minimum size, the icon); nothing when that is done.
    void FinishStartUp();
    bool StartUpFinished() const { return afterFirstPaint.empty(); }

    // The rules of stepping, rating and deleting, without the window.
    StudySession& Session() override { return session; }
    // The features' faces, for the tests.
    StudyFaces& Faces() { return *faces; }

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
    void RenderCard(const CardData& card, bool openExampleSearch) override;
    void HighlightRating(int rating) override;
    // Ticking or clearing "Show romaji" redraws the card on display at once.
    void OnRomajiClick(wxCommandEvent& event);
    // Shows what a study action of the session leads to: the card, the view
    // count and the position display.
    void ShowView(const StudyView& view) override;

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

private:
    void OpenDatabase();
    void ShowSplashOnFirstRun();
    bool BuildFromLayout(wxWindow* parent);
    bool FindControls();
    void BindHandlers();
    void RestoreQuitState();
    void InstallAccelerators();

    // Fitting the desktop (mainwindow/mainAppDesktop.cpp): Home and End,
    // and the minimum size that keeps every control in view.
    void StepToEnd(bool last);
    void FitMinimumSize();
    void WidenForToolBar();
    void ShowIcon();

    // A quicker start (mainwindow/mainAppStartUp.cpp): the saved word's
    // card first; the deck, the minimum size and the icon once it is
    // painted.
    void KeepCategoryChoiceSize();
    bool ShowSavedCardEarly(int selectionIndex, Deck::WordId word);
    void AfterFirstPaint(std::function<void()> task);
    void OnFirstCardPaint(wxPaintEvent& event);
    void FinishStartUpBeforeCommand(wxCommandEvent& event);

    void BuildDeck(const DeckDefinition& definition);
    bool HasCategoryIndex(int index) const;
    wxString CategoryLabelAt(int index) const;
    void RateCurrentWord(int rating);
    // None when the file stayed locked and the learner left the rating.
    std::optional<study::RatingOutcome> RateWithTheLearnerOnLock(int rating);
    void ClearCard();
    void ShowPosition();
    void ShowDeckSize();
    // The session's deck changed: the faces show what belongs to it.
    void DeckChanged();

    // What the faces may ask of the window (faces/StudyHost.h).
    wxFrame& Frame() override { return *this; }
    WordDatabase& Database() override { return db; }
    StudyControls Controls() const override;
    KeyTable& Keys() override { return keys; }
    void Guarded(const std::function<void()>& action) override;
    void EnableStudyControls() override;
    void StudyIds(StudyMode mode, std::vector<Deck::WordId> ids, CountView firstView) override;
    void ShowReturnedDeck(const wxString& viewCount) override;
    void RebuildCategoryDeck() override;
    std::vector<Deck::WordId> CategoryDeckIds(int categoryIndex, int ratingFilter) override;
    study::RatingKind KindOfRating() override;
    void GradingChanged() override;
    void WordsChanged() override;

    KanaTable kanaToRomaji;
    CategoryTable categoryCodes;
    WordDatabase db;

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
    // deck costs no query; the position and the word on display, which
    // ratings and deletions act on.
    StudySession session{db};
    bool startedUp = false;
    wxString donationPage;
    wxString donationTip;
    // The rest of start-up, waiting for the first paint, in order.
    std::vector<std::function<void()>> afterFirstPaint;
    KeyTable keys{*this};
    std::unique_ptr<StudyFaces> faces;

    wxDECLARE_EVENT_TABLE();
};
