// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/StudyTextFace.h"

#include "search/SearchIndex.h"
#include "ui/KeyTable.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

// Splits a text into its words in a dialog made at first use, and hands them on to be studied as
// one deck. A change of the input runs Split, which looks the text up, sets the summary and
// refills the list from found. List rows and found.words share their indexes, so a row number can
// go straight to Study. Closing only hides the dialog, so its text and controls last until the
// next opening.
enum WordColumn { writtenColumn, readingColumn, glossColumn, countColumn, reviewColumn };

} // namespace

StudyTextFace::StudyTextFace(StudyHost& host, StudyWords studyWords) : host(host), studyWords(std::move(studyWords))
{
    wxFrame& frame = host.Frame();
    frame.Bind(wxEVT_TOOL, [this](wxCommandEvent&) { Open(); }, XRCID("tstudytext"));
    host.Keys().Add({{wxACCEL_CTRL, 't', "tstudytext"}});
}

// True means only that the text was taken; the dialog opens later, from the event loop. The lambda
// copies typed, since the caller's string may be gone by then.
bool StudyTextFace::TakeText(const wxString& typed)
{
    if (!text::LooksLikeText(typed))
        return false;
    // After the search field's own handling of this keystroke or paste.
    host.Frame().CallAfter([this, typed] { Open(typed); });
    return true;
}

// Returns at once after the first success, so columns and handlers are added a single time. If
// loading fails, dialog stays null and the next Open tries again.
bool StudyTextFace::EnsureDialog()
{
    if (dialog != nullptr)
        return true;
    dialog = wxXmlResource::Get()->LoadDialog(&host.Frame(), "StudyTextDialog");
    if (dialog == nullptr)
        return false;
    input = XRCCTRL(*dialog, "ID_STUDYTEXT_INPUT", wxTextCtrl);
    summary = XRCCTRL(*dialog, "ID_STUDYTEXT_SUMMARY", wxStaticText);
    list = XRCCTRL(*dialog, "ID_STUDYTEXT_WORDS", wxListCtrl);
    studyButton = XRCCTRL(*dialog, "ID_STUDYTEXT_STUDY", wxButton);
    // Appended in the order of WordColumn, whose values FillList uses as column numbers.
    list->AppendColumn(_("Written"), wxLIST_FORMAT_LEFT, 130);
    list->AppendColumn(_("Reading"), wxLIST_FORMAT_LEFT, 140);
    list->AppendColumn(_("Meaning"), wxLIST_FORMAT_LEFT, 300);
    list->AppendColumn(_("Count"), wxLIST_FORMAT_RIGHT, 60);
    list->AppendColumn(_("Review"), wxLIST_FORMAT_LEFT, 100);
    input->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Split(); });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { Study(event.GetIndex()); });
    studyButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // GetNextItem gives -1 when no row is selected; the deck then starts at the first word.
        const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        Study(selected >= 0 ? selected : 0);
    });
    // Closing hides: the text stays for the next time.
    dialog->SetEscapeId(wxID_CLOSE);
    dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { dialog->Hide(); }, wxID_CLOSE);
    dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { dialog->Hide(); });
    // Down arrow from the text into the list, as from the search field.
    input->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // Ctrl has to be held: a plain Down goes on to the text control, as does Ctrl+Down while
        // the list is empty.
        if (event.GetKeyCode() == WXK_DOWN && event.ControlDown() && list->GetItemCount() > 0) {
            list->SetFocus();
            return;
        }
        event.Skip();
    });
    return true;
}

// A non-empty analyserMissing marks a failed try, which is not repeated. The fallback text
// matters: with no reason kept, each keystroke would try to open MeCab again.
bool StudyTextFace::EnsureAnalyser()
{
    if (analyser)
        return true;
    if (analyserMissing.empty()) {
        wxString why;
        analyser = morphology::Analyser::Open(&why);
        if (!analyser)
            analyserMissing = why.empty() ? _("no dictionary") : why;
    }
    return analyser != nullptr;
}

void StudyTextFace::Open(const wxString& text)
{
    if (!EnsureDialog())
        return;
    // Cleared before SetValue, whose event runs Split at once: a flag still set would skip the
    // lookup.
    lookupFailed = false;
    dialog->Show();
    dialog->Raise();
    if (!text.empty())
        input->SetValue(text); // splits it (wxEVT_TEXT)
    else
        Split();
    input->SetFocus();
}

void StudyTextFace::Split()
{
    // Emptied first, so a branch that looks nothing up leaves an empty list and a disabled button,
    // not the previous text's words.
    found = text::TextWords();
    const wxString typed = input->GetValue();
    if (!EnsureAnalyser()) {
        summary->SetLabel(wxString::Format(_("Splitting a text into words is not available: MeCab's dictionary "
                                             "could not be loaded (%s). Install the package mecab-ipadic-utf8."),
                                           analyserMissing));
    } else if (lookupFailed) {
        // Said when it failed; the label stays.
    } else if (wxString(typed).Trim(true).Trim(false).empty()) {
        // Nothing to look up: the file is not touched (no index is built
        // for an empty dialog).
        summary->SetLabel(wxString());
    } else if (!LookUp(typed)) {
        lookupFailed = true;
        summary->SetLabel(_("The words could not be looked up in the word list. Close this window and open it "
                            "again to try once more."));
    } else {
        ShowSummary();
    }
    FillList();
}

bool StudyTextFace::LookUp(const wxString& typed)
{
    // Set as the last step of the action, so it stays false when a fault ends either the index
    // build or the lookup.
    bool looked = false;
    host.Guarded([&] {
        WordDatabase& db = host.Database();
        // Words are found by the search index's keys; a first use builds it.
        if (!search::SearchIndexIsReady(db)) {
            wxBusyCursor busy;
            search::BuildSearchIndex(db);
        }
        found = text::WordsOfText(db, *analyser, typed);
        looked = true;
    });
    return looked;
}

void StudyTextFace::ShowSummary()
{
    if (found.words.empty() && found.notFound.empty()) {
        summary->SetLabel(wxString());
        return;
    }
    const auto underReview = std::count_if(found.words.begin(), found.words.end(),
                                           [](const text::TextWord& word) { return word.underReview; });
    // Three words with one under review read "3 words, 1 of them under review"; unknown forms
    // follow after a semicolon, joined by the ideographic comma.
    wxString label = wxString::Format(wxPLURAL("%zu word, %ld of them under review", "%zu words, %ld of them under review",
                                               found.words.size()),
                                      found.words.size(), static_cast<long>(underReview));
    if (!found.notFound.empty()) {
        wxString missing;
        for (const wxString& form : found.notFound)
            missing += (missing.empty() ? wxString() : wxString(L"\u3001")) + form;
        label += wxString::Format(_("; not in the dictionary: %s"), missing);
    }
    summary->SetLabel(label);
    // Wrap breaks the label already set, so it comes last. A client width of 600 leaves lines of
    // 584 pixels.
    summary->Wrap(dialog->GetClientSize().GetWidth() - 16);
}

void StudyTextFace::FillList()
{
    list->Freeze();
    list->DeleteAllItems();
    for (size_t i = 0; i < found.words.size(); ++i) {
        const text::TextWord& word = found.words[i];
        const long row = list->InsertItem(static_cast<long>(i), word.writtenForm);
        list->SetItem(row, readingColumn, word.reading);
        list->SetItem(row, glossColumn, word.firstGloss);
        list->SetItem(row, countColumn, wxString::Format("%d", word.count));
        list->SetItem(row, reviewColumn, word.underReview ? _("under review") : wxString());
    }
    if (!found.words.empty())
        list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->Thaw();
    studyButton->Enable(!found.words.empty());
}

// The whole list goes into the deck in its own order, so index is also the starting place: row 2
// of five words gives five ids and starts at the third. An index outside found.words, such as 0
// when it is empty, does nothing.
void StudyTextFace::Study(long index)
{
    if (index < 0 || static_cast<size_t>(index) >= found.words.size())
        return;
    std::vector<Deck::WordId> ids;
    for (const text::TextWord& word : found.words)
        ids.push_back(word.wordId);
    dialog->Hide();
    studyWords(std::move(ids), index, _("Studying the words of a text (Escape goes back)"));
}
