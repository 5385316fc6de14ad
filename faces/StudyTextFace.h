// SPDX-License-Identifier: GPL-3.0-or-later
// The face of text/ on the main window: "Study a text" (the tool, Ctrl+T,
// or Japanese text of a sentence's shape pasted into the search field)
// opens a dialog where the text is split into its words (MeCab), listed
// with how often each comes and whether it is under review; Enter or
// "Study these words" studies them as a deck, the way search results are
// studied (Escape goes back to the deck left).
#pragma once

#include "faces/StudyHost.h"
#include "morphology/Analyser.h"
#include "text/TextWords.h"

#include <functional>
#include <memory>
#include <vector>

class wxButton;
class wxDialog;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;

class StudyTextFace {
public:
    // Studies ids as the search results are studied, from the word at
    // index, with label over the card.
    using StudyWords = std::function<void(std::vector<Deck::WordId> ids, long index, const wxString& label)>;
    StudyTextFace(StudyHost& host, StudyWords studyWords);

    // Opens the dialog with typed when it looks like a text rather than a
    // query (text::LooksLikeText); false, and nothing done, otherwise.
    bool TakeText(const wxString& typed);
    // Opens (or raises) the dialog, with text in it when given.
    void Open(const wxString& text = wxString());
    // The dialog, none before the first use (for the tests).
    wxDialog* Dialog() const { return dialog; }
    const std::vector<text::TextWord>& Words() const { return found.words; }

private:
    bool EnsureDialog();
    bool EnsureAnalyser();
    void Split();
    // The words of typed into found; false after a database fault (reported).
    bool LookUp(const wxString& typed);
    void ShowSummary();
    void FillList();
    void Study(long index);

    StudyHost& host;
    StudyWords studyWords;
    // A child of the main window, which destroys it.
    wxDialog* dialog = nullptr;
    wxTextCtrl* input = nullptr;
    wxStaticText* summary = nullptr;
    wxListCtrl* list = nullptr;
    wxButton* studyButton = nullptr;
    std::unique_ptr<morphology::Analyser> analyser;
    // Why MeCab could not be opened, once it was tried.
    wxString analyserMissing;
    text::TextWords found;
    // The words could not be looked up (a database fault, reported once):
    // the text's changes try no more until the dialog is opened again.
    bool lookupFailed = false;
};
