// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainApp.h"

#include "deck/SavedPlace.h"
#include "mainwindow/StudyFaces.h"
#include "store/Statements.h"
#include "study/Rating.h"
#include "ui/LanguageFile.h"
#include "ui/LayoutCheck.h"
#include "ui/Messages.h"
#include "ui/Settings.h"
#include "ui/WorkingDirectory.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/splash.h>
#include <wx/stattext.h>
#include <wx/tipdlg.h>
#include <wx/toolbar.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <climits>
#include <memory>

// The static table stays empty: the frame's handlers are bound at run time, by BindHandlers and
// InstallAccelerators.
wxBEGIN_EVENT_TABLE(mainApp, wxFrame)
wxEND_EVENT_TABLE()

namespace {

// wxTRANSLATE only marks the text for the translation catalogue. It is looked up with
// wxGetTranslation where it is used, because a constant is set before any language can be loaded.
const char* const startFails = wxTRANSLATE("the program cannot start");

// dynamic_cast, not wxDynamicCast: the latter casts before it checks, which
// is undefined for a control of the wrong kind in a broken layout.
template <typename Control>
Control* Find(wxWindow* frame, const char* xrcName)
{
    // A null result means either that no window has this name or that the window is of another
    // class; callers cannot tell the two apart.
    return dynamic_cast<Control*>(frame->FindWindow(XRCID(xrcName)));
}

} // namespace

// Start-up runs in stages, each relying on the one before: database, layout and controls,
// handlers, faces, saved place, keys. A stage that fails has already shown its message, and the
// constructor returns at once, so startedUp is set only when all of them succeeded.
mainApp::mainApp(wxWindow* parent)
{
    try {
        OpenDatabase();
        ShowSplashOnFirstRun();
        // Read after the splash step, which on a first run has just executed enableTipsPref.
        db.ForEachInt(statements::selectTipsPref, [this](int show) {
            if (show == 1)
                ShowTips();
        });
    } catch (const StoreError& e) {
        ShowError(nullptr, e.Message());
        return;
    }
    // The order of the two calls matters: controls can be looked up only in a frame that the
    // layout has filled.
    if (!BuildFromLayout(parent) || !FindControls())
        return;
    KeepCategoryChoiceSize();
    WidenForToolBar();
    BindHandlers();
    SetDonationPage(DonationUrl(settings::donateHost, settings::donateButtonId));
    FillKanaTable();
    FillCategoryTable();
    try {
        // The faces must exist before the place is restored, because DeckChanged, GradingChanged
        // and WordsChanged go through this pointer without a check. It is assigned only after the
        // whole StudyFaces constructor has returned, so no face may cause one of those calls while
        // it is being made.
        faces = std::make_unique<StudyFaces>(static_cast<StudyHost&>(*this));
        RestoreQuitState();
    } catch (const StoreError& e) {
        ShowError(nullptr, e.Message());
        return;
    }
    InstallAccelerators();
    // Neither is needed to see the first card; both follow its first paint.
    AfterFirstPaint([this] {
        ShowIcon();
        FitMinimumSize();
    });
    startedUp = true;
}

// Left to the base class, the children would be destroyed only after this class's own members, the
// faces among them.
mainApp::~mainApp()
{
    // The controls go first, while the faces their handlers call are still
    // whole: losing the focus as they go runs a face's handler.
    DestroyChildren();
}

void mainApp::OpenDatabase()
{
    // A StoreError from here is not caught locally; it reaches the constructor, which reports it
    // and stops. A read-only file is no failure, only a warning, and later writes have to ask
    // IsReadOnly first.
    db.Open(InWorkingDirectory("dict.sqlite"));
    if (db.IsReadOnly())
        ShowWarning(nullptr, wxString::Format(
            _("The word database \"%s\" is read-only. You can study, but ratings, deletions, view counts "
              "and the place where you quit cannot be saved until the file is writable again."),
            db.Path()));
}

void mainApp::ShowSplashOnFirstRun()
{
    db.ForEachInt(statements::selectSplashPref, [this](int firstRun) {
        if (firstRun != 1)
            return;
        wxBitmap image;
        {
            // Silences the toolkit's log only until the inner block ends. A missing or damaged
            // picture leaves the image not OK, so the splash is skipped, but the preferences below
            // are still updated.
            wxLogNull quiet;
            image.LoadFile(InWorkingDirectory("splash.png"), wxBITMAP_TYPE_PNG);
        }
        // The frame has no native window yet, so the splash gets no parent;
        // it removes itself when its time is up.
        if (image.IsOk())
            new wxSplashScreen(image, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 5000, nullptr,
                               wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER);
        // Nothing can be stored in a read-only file, so the first-run mark stays and the splash
        // comes again at the next start.
        if (db.IsReadOnly())
            return;
        // One transaction for both preferences: a failure between the two statements must not
        // clear the splash mark without enabling the tips.
        WordDatabase::Transaction firstRunDone(db);
        db.Execute(statements::clearSplashPref);
        db.Execute(statements::enableTipsPref);
        firstRunDone.Commit();
    });
}

void mainApp::ShowTips()
{
    std::unique_ptr<wxTipProvider> tips;
    {
        // A missing tips file still gives the dialog; the toolkit's own
        // complaint about it would only add a second window.
        wxLogNull quiet;
        // The starting index is the same at each call, as the position reached in the tips is not
        // stored. The pointer owns the provider and has to outlive the dialog, which uses it until
        // it closes.
        tips.reset(wxCreateFileTipProvider(InProgramLanguage(InWorkingDirectory("tips.txt")), 2));
    }
    // While the constructor runs the frame is not on screen, so the dialog gets no parent then.
    const bool showAtStartup = wxShowTip(IsShownOnScreen() ? this : nullptr, tips.get(), true);
    if (!showAtStartup && !db.IsReadOnly())
        db.Execute(statements::disableTipsPref);
}

bool mainApp::BuildFromLayout(wxWindow* parent)
{
    // Fills this existing object instead of making a new frame. It works because the constructor
    // left the base class without a native window, and it can be done only once.
    if (wxXmlResource::Get()->LoadObject(this, parent, "mainApp", "wxFrame"))
        return true;
    ShowError(nullptr, LayoutLacksWindowMessage("mainApp", wxGetTranslation(startFails)));
    return false;
}

bool mainApp::FindControls()
{
    categoryLabel = Find<wxStaticText>(this, "ID_STATICTEXT2");
    categoryChoice = Find<wxChoice>(this, "ID_CHOICE1");
    ratingFilterLabel = Find<wxStaticText>(this, "ID_STATICTEXT3");
    ratingFilterChoice = Find<wxChoice>(this, "ID_CHOICE3");
    randomOrderBox = Find<wxCheckBox>(this, "ID_CHECKBOX1");
    romajiBox = Find<wxCheckBox>(this, "ID_CHECKBOX3");
    exampleSearchBox = Find<wxCheckBox>(this, "ID_CHECKBOX2");
    cardPage = Find<wxHtmlWindow>(this, "ID_HTMLWINDOW1");
    positionText = Find<wxStaticText>(this, "ID_STATICTEXT1");
    ofText = Find<wxStaticText>(this, "ID_STATICTEXT4");
    deckSizeText = Find<wxStaticText>(this, "ID_STATICTEXT5");
    previousButton = Find<wxButton>(this, "ID_PREVIOUS");
    nextButton = Find<wxButton>(this, "ID_NEXT");
    viewCountText = Find<wxStaticText>(this, "ID_STATICTEXT6");
    rate1Button = Find<wxButton>(this, "ID_BUTTON1");
    rate2Button = Find<wxButton>(this, "ID_BUTTON2");
    rate3Button = Find<wxButton>(this, "ID_BUTTON3");
    rate4Button = Find<wxButton>(this, "ID_BUTTON4");
    deleteButton = Find<wxButton>(this, "ID_BUTTON5");
    panel = Find<wxPanel>(this, "ID_PANEL1");
    // Tools are not windows: these five find nothing, and nothing needs them.
    notesTool = FindWindow(XRCID("id_nihongo"));
    kanaChartTool = FindWindow(XRCID("tkanatable"));
    helpTool = FindWindow(XRCID("thelp"));
    donateTool = FindWindow(XRCID("tdonate"));
    quitTool = FindWindow(XRCID("tquit"));
    toolBar = Find<wxToolBar>(this, "ID_TOOLBAR1");

    // Pointers to void let controls of different classes share one table. A control not listed
    // here, such as toolBar, may be null even after success, so its users have to check it.
    const std::pair<const char*, const void*> needed[] = {
        {"ID_CHOICE1 (choice)", categoryChoice},       {"ID_CHOICE3 (choice)", ratingFilterChoice},
        {"ID_CHECKBOX1 (check box)", randomOrderBox},  {"ID_CHECKBOX2 (check box)", exampleSearchBox},
        {"ID_CHECKBOX3 (check box)", romajiBox},       {"ID_HTMLWINDOW1 (HTML window)", cardPage},
        {"ID_STATICTEXT1 (static text)", positionText}, {"ID_STATICTEXT4 (static text)", ofText},
        {"ID_STATICTEXT5 (static text)", deckSizeText}, {"ID_STATICTEXT6 (static text)", viewCountText},
        {"ID_PREVIOUS (button)", previousButton},      {"ID_NEXT (button)", nextButton},
        {"ID_BUTTON1 (button)", rate1Button},          {"ID_BUTTON2 (button)", rate2Button},
        {"ID_BUTTON3 (button)", rate3Button},          {"ID_BUTTON4 (button)", rate4Button},
        {"ID_BUTTON5 (button)", deleteButton},
    };
    // Names are collected rather than stopping at the first, so one message lists them all. If
    // ID_CHOICE1 were a list box, Find would give null and it would be listed just like an absent
    // control.
    std::vector<wxString> missing;
    for (const auto& [name, control] : needed) {
        if (control == nullptr)
            missing.emplace_back(name);
    }
    if (missing.empty())
        return true;
    ShowError(nullptr, LayoutLacksControlsMessage("mainApp", missing, wxGetTranslation(startFails)));
    return false;
}

void mainApp::BindHandlers()
{
    // Command events travel up from a control to its frame, so binding here with an id is enough
    // and needs no control pointer. That also suits the tools, which are not windows.
    Bind(wxEVT_CHOICE, &mainApp::OnCategorySelect, this, XRCID("ID_CHOICE1"));
    Bind(wxEVT_CHOICE, &mainApp::OnRatingFilterSelect, this, XRCID("ID_CHOICE3"));
    Bind(wxEVT_BUTTON, &mainApp::OnPreviousClick, this, XRCID("ID_PREVIOUS"));
    Bind(wxEVT_BUTTON, &mainApp::OnNextClick, this, XRCID("ID_NEXT"));
    Bind(wxEVT_BUTTON, &mainApp::OnRate1Click, this, XRCID("ID_BUTTON1"));
    Bind(wxEVT_BUTTON, &mainApp::OnRate2Click, this, XRCID("ID_BUTTON2"));
    Bind(wxEVT_BUTTON, &mainApp::OnRate3Click, this, XRCID("ID_BUTTON3"));
    Bind(wxEVT_BUTTON, &mainApp::OnRate4Click, this, XRCID("ID_BUTTON4"));
    Bind(wxEVT_BUTTON, &mainApp::OnDeleteClick, this, XRCID("ID_BUTTON5"));
    Bind(wxEVT_CHECKBOX, &mainApp::OnRomajiClick, this, XRCID("ID_CHECKBOX3"));
    Bind(wxEVT_TOOL, &mainApp::OnNotesTool, this, XRCID("id_nihongo"));
    Bind(wxEVT_TOOL, &mainApp::OnKanaChartTool, this, XRCID("tkanatable"));
    Bind(wxEVT_TOOL, &mainApp::OnHelpTool, this, XRCID("thelp"));
    Bind(wxEVT_TOOL, &mainApp::OnDonateTool, this, XRCID("tdonate"));
    Bind(wxEVT_TOOL, &mainApp::OnQuitTool, this, XRCID("tquit"));
}

void mainApp::RestoreQuitState()
{
    const SavedPlace saved = ReadSavedPlace(db);
    // A saved index the choice does not have (-1 when nothing was selected
    // at quit) restores nothing, and the choice shows nothing: the learner
    // picks a deck.
    if (!saved.categoryIndex || !HasCategoryIndex(*saved.categoryIndex)) {
        categoryChoice->SetSelection(wxNOT_FOUND);
        return;
    }
    // Setting the selection in code sends no wxEVT_CHOICE, so OnCategorySelect does not run and
    // the category has to be applied explicitly below.
    categoryChoice->SetSelection(*saved.categoryIndex);
    const int index = *saved.categoryIndex;
    const std::optional<int> ratingFilter = saved.ratingFilter;
    // With index 3 and a saved word that can be shown early, the card appears first and
    // ApplyCategory(3, ...) waits for the first paint. Without a saved word, or if the early card
    // fails, it runs at once. The lambda copies index and ratingFilter because this function has
    // returned by the time it runs.
    if (saved.word && ShowSavedCardEarly(index, *saved.word))
        AfterFirstPaint([this, index, ratingFilter] { ApplyCategory(index, ratingFilter); });
    else
        ApplyCategory(index, ratingFilter);
}

void mainApp::InstallAccelerators()
{
    keys.Add({
        {wxACCEL_NORMAL, WXK_LEFT, "ID_PREVIOUS"}, {wxACCEL_NORMAL, WXK_RIGHT, "ID_NEXT"},
        {wxACCEL_NORMAL, WXK_DELETE, "ID_BUTTON5"}, {wxACCEL_CTRL, 'q', "tquit"},
        {wxACCEL_NORMAL, '1', "ID_BUTTON1"},        {wxACCEL_NORMAL, '2', "ID_BUTTON2"},
        {wxACCEL_NORMAL, '3', "ID_BUTTON3"},        {wxACCEL_NORMAL, '4', "ID_BUTTON4"},
        // Beyond the described eight (mainwindow/mainAppDesktop.cpp); the
        // faces have added their own.
        {wxACCEL_NORMAL, WXK_HOME, "key_first_card"}, {wxACCEL_NORMAL, WXK_END, "key_last_card"},
        {wxACCEL_NORMAL, WXK_F1, "thelp"},
    });
    keys.Install();

    // wxGTK delivers an accelerator as a menu command with the button's id
    // and falls back to a button click only when no one handles the menu
    // command. Binding the menu command to the button's handler makes the
    // key act once, whichever control has the focus.
    const std::pair<const char*, void (mainApp::*)(wxCommandEvent&)> buttons[] = {
        {"ID_PREVIOUS", &mainApp::OnPreviousClick}, {"ID_NEXT", &mainApp::OnNextClick},
        {"ID_BUTTON1", &mainApp::OnRate1Click},     {"ID_BUTTON2", &mainApp::OnRate2Click},
        {"ID_BUTTON3", &mainApp::OnRate3Click},     {"ID_BUTTON4", &mainApp::OnRate4Click},
        {"ID_BUTTON5", &mainApp::OnDeleteClick},
    };
    // Ctrl+Q and F1 are missing from this list on purpose: wxEVT_TOOL and wxEVT_MENU are the same
    // event type, so the tool bindings in BindHandlers already answer them.
    for (const auto& [name, handler] : buttons)
        Bind(wxEVT_MENU, handler, this, XRCID(name));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepToEnd(false); }, XRCID("key_first_card"));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StepToEnd(true); }, XRCID("key_last_card"));
}

// Runs an action and turns a StoreError into a message. Steps done before the error are not
// undone, and the caller carries on after the call as if nothing had happened, so code that
// follows must cope with a half-finished action. Other exceptions pass through.
void mainApp::Guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const StoreError& e) {
        ShowError(this, e.Message());
    }
}

// Hands out plain pointers that the window still owns, so they are good only after FindControls
// has succeeded and while the window lives. The rate buttons are in rating order: element 0
// belongs to rating 1, element 3 to rating 4.
StudyControls mainApp::Controls() const
{
    StudyControls controls;
    controls.panel = panel;
    controls.categoryChoice = categoryChoice;
    controls.ratingFilterChoice = ratingFilterChoice;
    controls.randomOrderBox = randomOrderBox;
    controls.cardPage = cardPage;
    controls.rateButtons = {rate1Button, rate2Button, rate3Button, rate4Button};
    controls.viewCountText = viewCountText;
    return controls;
}

study::RatingKind mainApp::KindOfRating()
{
    // The namespace is required: inside this method the bare name would find the member itself.
    // The answer is worked out afresh from the session's mode and the recall setting, so nothing
    // has to be kept in step.
    return study::KindOfRating(session.Mode(), faces->recall.Mode().HidesAnswers());
}

void mainApp::DeckChanged()
{
    // Passes the news to the review face and then the search face, the two that follow the deck.
    faces->DeckChanged();
}

void mainApp::GradingChanged()
{
    // Only the tool-tips of the rating buttons are refreshed; the deck and the card stay as they
    // are.
    faces->review.ShowGradeTips();
}

void mainApp::WordsChanged()
{
    // Only the review counts are refreshed, without rebuilding the deck.
    faces->review.ShowCounts();
}
