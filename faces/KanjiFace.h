// SPDX-License-Identifier: GPL-3.0-or-later
// The face of kanji/ on the main window: "Show kanji" (kept across starts)
// adds a line per kanji of the word below the card; a kanji clicked there,
// or Ctrl+K for the card's first, opens its window (KanjiWindow) with the
// details, the kanji in the stroke-order font and the words that contain
// it, which Enter studies as a deck; "Kanji up to" narrows every category
// deck to the words whose kanji are within a grade or level.
#pragma once

#include "faces/StudyHost.h"
#include "kanji/KanjiDetails.h"
#include "kanji/KanjiLimit.h"

#include <wx/frame.h>
#include <wx/weakref.h>

#include <functional>
#include <optional>
#include <vector>

struct CardContent;
class wxMenuItem;
class wxChoice;
class wxCommandEvent;
class wxHtmlLinkEvent;
class wxListBox;
class wxStaticText;

// The font of Debian's fonts-kanjistrokeorders, which draws each kanji with
// its strokes numbered.
extern const char* const strokeOrderFontName;

class KanjiWindow : public wxFrame {
public:
    using Study = std::function<void(long index)>;
    KanjiWindow(wxWindow* parent, Study study);

    // Shows one kanji: its details, the kanji in the stroke-order font (or
    // a note why not, when fontAvailable is false) and the word lines.
    void ShowKanji(const kanji::KanjiDetails& details, const std::vector<wxString>& words, bool fontAvailable);

    // What it shows (for the tests).
    wxString DetailsText() const;
    wxString FontNote() const;
    const wxListBox& Words() const { return *words; }
    const wxStaticText& Drawn() const { return *drawn; }

private:
    void StudySelected();

    Study study;
    wxStaticText* drawn = nullptr;
    wxStaticText* fontNote = nullptr;
    wxStaticText* details = nullptr;
    wxListBox* words = nullptr;
};

class KanjiFace {
public:
    // Studies ids as the search results are studied, from the word at
    // index, with label over the card.
    using StudyWords = std::function<void(std::vector<Deck::WordId> ids, long index, const wxString& label)>;
    // Throws StoreError when the settings cannot be read.
    KanjiFace(StudyHost& host, StudyWords studyWords);

    // The lines after the card's own HTML: empty with "Show kanji" clear or
    // when the word has no kanji the file describes.
    wxString CardLines(const CardContent& card);
    // A category deck's ids narrowed to the chosen limit, in their order.
    // The words' kanji are read at the first narrowing and kept. Throws
    // StoreError.
    std::vector<Deck::WordId> Narrow(WordDatabase& db, std::vector<Deck::WordId> ids);
    kanji::KanjiLimit Limit() const;

    // The kanji a search query is, when it is one kanji alone that the
    // file describes. Throws StoreError.
    std::optional<kanji::KanjiDetails> SearchedKanji(const wxString& query);

    // Opens (or raises) the window of a kanji; nothing for one without
    // details.
    void Open(const wxString& literal);
    // The window, none before the first use (for the tests).
    KanjiWindow* Window() const;

private:
    void OnShowToggle(wxCommandEvent& event);
    void OnLimitSelect(wxCommandEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);
    void OpenFirstOfCard();
    void NextLimit();
    void Redraw();

    StudyHost& host;
    const StudyControls controls;
    StudyWords studyWords;
    wxMenuItem* showItem = nullptr;
    wxChoice* limitChoice = nullptr;
    // A child of the main window, which destroys it; closed, it is gone.
    wxWeakRef<KanjiWindow> window;
    std::vector<Deck::WordId> windowIds;
    wxString windowKanji;
    std::optional<kanji::WordKanjiIndex> wordKanji;
    // The first written form of the card on display, for Ctrl+K.
    wxString cardForm;
};
