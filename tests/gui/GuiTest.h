// SPDX-License-Identifier: GPL-3.0-or-later
// Shared ground of the GUI tests: a run folder of their own with a small
// word database, the real main window built from the real layout files, and
// ways to drive it as a learner does.
#pragma once

#include "ui/Browser.h"
#include "mainwindow/mainApp.h"
#include "tests/support/FixtureWord.h"
#include "tests/support/PrintWxString.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/string.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// Words that several tests share; each file adds the ones only it needs.
namespace fixture {

inline const FixtureWord school{2, {L"学校"}, {L"がっこう"}, {L"school"}, {L"&n;"}};
inline const FixtureWord teacher{3, {L"先生"}, {L"せんせい"}, {L"teacher"}, {L"&n;"}};
inline const FixtureWord today{4, {L"今日"}, {L"きょう"}, {L"today"}, {L"&n;"}};
// A noun with a further code: left out of the noun-only deck, taken by the
// decks the rating filter builds.
inline const FixtureWord studying{5, {L"勉強"}, {L"べんきょう"}, {L"study"}, {L"&n;", L"&vs;"}};
inline const FixtureWord photo{6, {L"写真"}, {L"しゃしん"}, {L"photo"}, {L"&n;"}};
// Three ichidan verbs, the first also transitive.
inline const FixtureWord eat{14, {L"食べる"}, {L"たべる"}, {L"to eat"}, {L"&v1;", L"&vt;"}};
inline const FixtureWord see{15, {L"見る"}, {L"みる"}, {L"to see"}, {L"&v1;"}};
inline const FixtureWord wake{16, {L"起きる"}, {L"おきる"}, {L"to wake up"}, {L"&v1;"}};

inline FixtureWord Rated(FixtureWord word, int rating)
{
    word.rating = rating;
    return word;
}

} // namespace fixture

// A word database in a file, created from the program's schema.
class FixtureDatabase {
public:
    explicit FixtureDatabase(const wxString& path);
    ~FixtureDatabase();
    void Add(const FixtureWord& word);
    void Add(std::initializer_list<FixtureWord> words);
    void Sql(const wxString& statement);
    int Int(const wxString& query);
    // Column 0 of the first row as text; empty when there is no row.
    wxString Text(const wxString& query);
    int Count(const wxString& query) { return Int("SELECT count(*) FROM (" + query + ")"); }
    void Close();

private:
    wxSQLite3Database db;
};

// Reads the database as another program would, while the window holds it.
int QueryInt(const wxString& dbPath, const wxString& query);

// A message box whose text must hold every given piece, answered with
// answer (OK unless told); onShown runs while it is up. Its text and
// caption are kept for the test.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog> {
public:
    explicit ExpectMessage(std::vector<wxString> pieces = {}, std::function<void()> onShown = {},
                           int answer = wxID_OK)
        : pieces(std::move(pieces)), onShown(std::move(onShown)), answer(answer)
    {
    }
    mutable wxString text;
    mutable wxString caption;
    mutable int shown = 0;

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    std::vector<wxString> pieces;
    std::function<void()> onShown;
    int answer;
};

// Any modal dialog that no wxTEST_DIALOG expects fails the test and is
// closed, instead of waiting for a click that never comes under Xvfb.
class RefuseUnexpectedDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

class wxMenuBar;

// Within each menu of the bar, every item has a mnemonic and no two items
// share one.
void ExpectOwnMnemonicsInEachMenu(const wxMenuBar& bar);

// Every GUI test runs in a fresh folder that the program takes as its
// working directory, with the delivered files copied in.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    wxString Folder() const { return folder; }
    wxString DbPath() const { return folder + "/dict.sqlite"; }

    // A database with pref (1,0), (2,0) (no splash, no tips) and quitstate
    // (1,category), (2,position), holding words.
    void WriteDatabase(std::initializer_list<FixtureWord> words, int savedCategory = 0, int savedPosition = 0);
    // The sample words of the development database.
    void CopySampleDatabase();

    // Builds the main window as start-up does and shows it.
    mainApp* Open();
    void CloseWindow();

    // Drives the window through its own event paths.
    void Click(const char* xrcName);
    void Tool(const char* xrcName);
    void PickCategory(const wxString& label);
    // Picks the item of that label in a choice, as a click on it does.
    void PickChoice(const char* xrcName, const wxString& label);
    void PickRatingFilter(int index);
    // A check box, or a check item of the menu bar, ticked as a click does.
    void Tick(const char* xrcName, bool value);
    bool Ticked(const char* xrcName) const;
    wxString Label(const char* xrcName) const;
    wxString PageText() const;
    wxWindow* Control(const char* xrcName) const;

    // Lets pending events run.
    static void Yield();
    // Runs the event loop until done() holds, for a bounded number of
    // rounds: a simulated key reaches the window only once GTK has read it
    // from the X server, after a number of rounds no one can name.
    template <typename Condition>
    static bool RunUntil(Condition done)
    {
        for (int round = 0; round < 200; ++round) {
            if (done())
                return true;
            Yield();
            wxMilliSleep(5);
        }
        return done();
    }

    mainApp* frame = nullptr;
    std::vector<wxString> browserRequests;

private:
    RefuseUnexpectedDialogs unexpectedDialogs;
    wxString folder;
    wxString previousDirectory;
    BrowserLauncher previousLauncher;
};

// The label of a part-of-speech item of the category choice.
int CategoryIndex(mainApp* frame, const wxString& label);

extern const char* const commonNounLabel;
