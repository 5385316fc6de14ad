// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/KanjiFace.h"

#include "auxwindows/AuxiliaryWindow.h"
#include "deck/CardPage.h"
#include "kanji/KanjiLines.h"
#include "store/FeatureSettings.h"
#include "ui/KeyTable.h"
#include "ui/MenuItems.h"

#include <wx/choice.h>
#include <wx/fontenum.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

// Adds kanji lines to the card page, narrows decks by a grade or level and shows one kanji in a
// window of its own. KanjiFace's constructor restores the settings and ties menu, choice, keys and
// page links to their handlers. CardLines also notes the card's first written form, which Ctrl+K
// reads later, so it has to run for a card before that key can find its kanji. Links and Ctrl+K
// both end in Open, which fills the KanjiWindow and keeps the word ids; the window hands back only
// a row index, so rows and ids must stay in the same order.
const char* const strokeOrderFontName = "KanjiStrokeOrders";

namespace {

const char* const showKanjiSetting = "kanji.show";
const char* const kanjiLimitSetting = "kanji.limit";
constexpr int drawnPointSize = 96;

wxString ChoiceLabel(const kanji::KanjiLimit& limit)
{
    // Whole sentences, as the word order differs between languages.
    switch (limit.kind) {
    case kanji::KanjiLimit::Kind::grade: return wxString::Format(_("Kanji up to grade %d"), limit.value);
    case kanji::KanjiLimit::Kind::level: return wxString::Format(_("Kanji up to level %d"), limit.value);
    // With no default label, a compiler that warns about unhandled enumerators points here when a
    // Kind is added.
    case kanji::KanjiLimit::Kind::none: break;
    }
    return _("Any kanji");
}

} // namespace

// The window knows rows, not word ids: study receives an index and its owner finds the word. The
// raw control pointers stay valid because the controls are children of this frame and go with it.
KanjiWindow::KanjiWindow(wxWindow* parent, Study study) : wxFrame(parent, wxID_ANY, _("Kanji")), study(std::move(study))
{
    auto* panel = new wxPanel(this);
    drawn = new wxStaticText(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTER_HORIZONTAL);
    fontNote = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    details = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    auto* wordsLabel = new wxStaticText(panel, wxID_ANY, _("Words with this kanji, most frequent first (Enter studies them):"));
    words = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(drawn, wxSizerFlags().Center().Border(wxALL, 10));
    sizer->Add(fontNote, wxSizerFlags().Border(wxLEFT | wxRIGHT, 10));
    sizer->Add(details, wxSizerFlags().Expand().Border(wxALL, 10));
    sizer->Add(wordsLabel, wxSizerFlags().Border(wxLEFT | wxRIGHT, 10));
    sizer->Add(words, wxSizerFlags(1).Expand().Border(wxALL, 10));
    panel->SetSizer(sizer);
    words->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { StudySelected(); });
    // Enter in the list studies the words; Escape closes, as in the other
    // windows beside the main one.
    words->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Keys other than Enter must be skipped, or the list would lose its arrow keys and Escape
        // would not get past it.
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
            StudySelected();
        else
            event.Skip();
    });
    SetClientSize(520, 560);
    FinishAuxiliaryWindow(*this);
    PlaceBesideMainWindow(*this, parent);
}

// The window is reused for one kanji after another, so both branches set both labels and nothing
// of the previous kanji stays behind.
void KanjiWindow::ShowKanji(const kanji::KanjiDetails& shown, const std::vector<wxString>& lines, bool fontAvailable)
{
    SetTitle(wxString::Format(_("Kanji: %s"), shown.literal));
    if (fontAvailable) {
        drawn->SetFont(wxFont(wxFontInfo(drawnPointSize).FaceName(strokeOrderFontName)));
        drawn->SetLabel(shown.literal);
        fontNote->SetLabel(wxEmptyString);
    } else {
        drawn->SetLabel(wxEmptyString);
        fontNote->SetLabel(_("The stroke order is not drawn: the font \"KanjiStrokeOrders\" is not installed "
                             "(Debian package fonts-kanjistrokeorders)."));
    }
    drawn->Show(fontAvailable);
    fontNote->Show(!fontAvailable);
    wxString text = shown.literal;
    for (const wxString& line : kanji::DetailLines(shown))
        text << "\n" << line;
    details->SetLabel(text);
    words->Set(wxArrayString(lines.size(), lines.data()));
    // A first row selected at once lets Enter work without an arrow key; in an empty list row 0
    // would be out of range.
    if (!lines.empty())
        words->SetSelection(0);
    words->SetFocus();
    // The panel is the frame's first child, as the constructor makes it first. Labels and
    // visibility have changed, so its sizer has to place everything anew.
    GetChildren().front()->Layout();
}

wxString KanjiWindow::DetailsText() const
{
    return details->GetLabel();
}

wxString KanjiWindow::FontNote() const
{
    return fontNote->GetLabel();
}

void KanjiWindow::StudySelected()
{
    // With no row selected GetSelection gives -1, which becomes 0, the first word. An empty list
    // studies nothing.
    if (words->GetCount() > 0 && study)
        study(std::max(0, words->GetSelection()));
}

KanjiFace::KanjiFace(StudyHost& host, StudyWords studyWords)
    : host(host), controls(host.Controls()), studyWords(std::move(studyWords))
{
    wxFrame& frame = host.Frame();
    showItem = FindMenuItem(frame, "ID_SHOWKANJI");
    limitChoice = dynamic_cast<wxChoice*>(frame.FindWindow(XRCID("ID_KANJILIMIT")));
    // Without either control nothing below is bound, so the handlers may use both pointers
    // unchecked. CardLines and Limit are called from outside and test for themselves.
    if (showItem == nullptr || limitChoice == nullptr)
        return;
    WordDatabase& db = host.Database();
    showItem->Check(ReadIntSetting(db, showKanjiSetting, 0) == 1);
    const kanji::KanjiLimit saved = kanji::LimitOfSetting(ReadSetting(db, kanjiLimitSetting).value_or(wxString()));
    const std::vector<kanji::KanjiLimit> choices = kanji::LimitChoices();
    // Entries are appended in the order of LimitChoices, since Limit turns the selected position
    // back into a limit through the same list.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        limitChoice->Append(ChoiceLabel(choices[i]));
        if (choices[i] == saved)
            limitChoice->SetSelection(static_cast<int>(i));
    }
    // A saved limit that is not among the choices falls back to the first entry; the stored
    // setting is left as it is.
    if (limitChoice->GetSelection() == wxNOT_FOUND)
        limitChoice->SetSelection(0);
    // Without kanji rows no word with kanji would pass a limit.
    limitChoice->Enable(kanji::HasKanjiTables(db));
    host.Keys().Add({{wxACCEL_CTRL, 'k', "key_kanji_window"},
                     {wxACCEL_CTRL | wxACCEL_SHIFT, 'K', "ID_SHOWKANJI"},
                     {wxACCEL_CTRL | wxACCEL_SHIFT, 'G', "key_kanji_limit"}});
    frame.Bind(wxEVT_MENU, &KanjiFace::OnShowToggle, this, XRCID("ID_SHOWKANJI"));
    frame.Bind(wxEVT_CHOICE, &KanjiFace::OnLimitSelect, this, XRCID("ID_KANJILIMIT"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenFirstOfCard(); }, XRCID("key_kanji_window"));
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { NextLimit(); }, XRCID("key_kanji_limit"));
    controls.cardPage->Bind(wxEVT_HTML_LINK_CLICKED, &KanjiFace::OnLinkClicked, this);
}

wxString KanjiFace::CardLines(const CardContent& card)
{
    // Noted before the test of the menu item, so that Ctrl+K works with "Show kanji" clear too.
    cardForm = card.writtenForms.empty() ? wxString() : card.writtenForms.front();
    if (showItem == nullptr || !showItem->IsChecked() || cardForm.empty())
        return wxString();
    // A fault here leaves the card as described, without its kanji lines:
    // the step itself went well.
    wxString lines;
    host.Guarded([&] { lines = kanji::KanjiLinesHtml(kanji::KanjiOfForm(host.Database(), cardForm)); });
    return lines;
}

kanji::KanjiLimit KanjiFace::Limit() const
{
    const std::vector<kanji::KanjiLimit> choices = kanji::LimitChoices();
    // A disabled choice counts as position 0, so a saved limit stays visible in it without
    // narrowing a deck.
    const int index = limitChoice != nullptr && limitChoice->IsEnabled() ? limitChoice->GetSelection() : 0;
    return index > 0 && static_cast<std::size_t>(index) < choices.size() ? choices[static_cast<std::size_t>(index)]
                                                                       : kanji::KanjiLimit{};
}

std::vector<Deck::WordId> KanjiFace::Narrow(WordDatabase& db, std::vector<Deck::WordId> ids)
{
    const kanji::KanjiLimit limit = Limit();
    if (limit.kind == kanji::KanjiLimit::Kind::none)
        return ids;
    // Read once and kept as long as this face, whichever db is passed later. If the reading
    // throws, wordKanji stays empty and the next call tries again.
    if (!wordKanji)
        wordKanji.emplace(kanji::ReadHardestKanji(db));
    return wordKanji->Narrow(std::move(ids), limit);
}

void KanjiFace::OnShowToggle(wxCommandEvent& event)
{
    FollowCommand(*showItem, event);
    WordDatabase& db = host.Database();
    if (!db.IsReadOnly())
        host.Guarded([&] { WriteIntSetting(db, showKanjiSetting, showItem->IsChecked() ? 1 : 0); });
    Redraw();
}

void KanjiFace::Redraw()
{
    // The same card again: no view counted, no example search opened; a
    // hidden answer stays hidden.
    host.Guarded([this] {
        if (host.Session().WordOnDisplay())
            host.ShowView(host.Session().Redraw());
    });
}

void KanjiFace::OnLimitSelect(wxCommandEvent&)
{
    WordDatabase& db = host.Database();
    // Limit already sees the new selection here. With a read-only file the limit still holds for
    // this session.
    if (!db.IsReadOnly())
        host.Guarded([&] { WriteSetting(db, kanjiLimitSetting, kanji::LimitSetting(Limit())); });
    host.RebuildCategoryDeck();
}

void KanjiFace::NextLimit()
{
    if (!limitChoice->IsEnabled())
        return;
    // Wraps round: with 5 entries, position 4 goes to (4 + 1) % 5 = 0.
    limitChoice->SetSelection((limitChoice->GetSelection() + 1) % static_cast<int>(limitChoice->GetCount()));
    // SetSelection sends no event of its own, so the handler is called by hand.
    wxCommandEvent picked(wxEVT_CHOICE, limitChoice->GetId());
    OnLimitSelect(picked);
}

void KanjiFace::OnLinkClicked(wxHtmlLinkEvent& event)
{
    const wxString literal = kanji::KanjiOfLink(event.GetLinkInfo().GetHref());
    // Links that name no kanji are passed on to the page's other handling.
    if (literal.empty()) {
        event.Skip();
        return;
    }
    Open(literal);
}

void KanjiFace::OpenFirstOfCard()
{
    // cardForm may still hold the form of an earlier card when no word is on display.
    if (!host.Session().WordOnDisplay())
        return;
    const std::vector<wxString> kanji = kanji::DistinctKanji(cardForm);
    if (!kanji.empty())
        Open(kanji.front());
}

std::optional<kanji::KanjiDetails> KanjiFace::SearchedKanji(const wxString& query)
{
    // Trim changes the string in place, hence the copy; true trims the right end, false the left.
    // " 日 " becomes one character and is looked up, "日本" has two and gives nothing.
    const wxString typed = wxString(query).Trim(true).Trim(false);
    if (typed.length() != 1 || !kanji::IsKanji(typed[0]))
        return std::nullopt;
    return kanji::ReadKanji(host.Database(), typed);
}

KanjiWindow* KanjiFace::Window() const
{
    // A window closed a moment ago lives on until the next idle time.
    KanjiWindow* alive = window.get();
    return alive != nullptr && !alive->IsBeingDeleted() ? alive : nullptr;
}

void KanjiFace::Open(const wxString& literal)
{
    host.Guarded([&] {
        WordDatabase& db = host.Database();
        // Everything is read before the window is touched, so a kanji without details or a failed
        // read leaves an open window and its ids as they were.
        const std::optional<kanji::KanjiDetails> details = kanji::ReadKanji(db, literal);
        if (!details)
            return;
        std::vector<Deck::WordId> ids = kanji::WordsWithKanji(db, literal);
        std::vector<wxString> lines;
        lines.reserve(ids.size());
        for (const Deck::WordId id : ids)
            lines.push_back(kanji::WordLine(db, id));
        KanjiWindow* shown = Window();
        if (shown == nullptr) {
            // The callback reads windowIds and windowKanji when it runs, not when it is made, so a
            // reused window studies the kanji it shows now. The ids are passed as a copy and stay
            // for the next Enter.
            shown = new KanjiWindow(&host.Frame(), [this](long index) {
                studyWords(windowIds, index,
                           wxString::Format(_("Studying the words with %s (Escape goes back)"), windowKanji));
                host.Frame().Raise();
            });
            window = shown;
        }
        // Replaced together with the rows set by ShowKanji; otherwise a row would lead to a word
        // of the previous kanji.
        windowIds = std::move(ids);
        windowKanji = literal;
        shown->ShowKanji(*details, lines, wxFontEnumerator::IsValidFacename(strokeOrderFontName));
        shown->Show();
        shown->Raise();
    });
}
