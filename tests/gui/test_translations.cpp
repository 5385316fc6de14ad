// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the desktop's language: the main window built from the
// real layout files with the translations set up as start-up sets them
// (app/Translations.h), for a German desktop (LANGUAGE=de), for a language
// without a catalogue, and for English. The German expected here is typed
// by hand, not read from the catalogue under test.
#include "GuiTest.h"

#include "app/Translations.h"
#include "auxwindows/helpFrame.h"
#include "ui/LanguageFile.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <gtk/gtk.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using fixture::school;
using fixture::teacher;
using fixture::eat;

const FixtureWord adverb{20, {L"ゆっくり"}, {L"ゆっくり"}, {L"slowly"}, {L"&adv;"}};

// The desktop's language for one test: LANGUAGE set, the translations set
// up from the build tree's catalogues as the program finds them beside
// itself, and both undone afterwards.
class DesktopLanguageTest : public GuiTest {
protected:
    void UseLanguage(const wxString& language)
    {
        wxString value;
        if (wxGetEnv("LANGUAGE", &value))
            previousLanguage = value;
        wxSetEnv("LANGUAGE", language);
        UseDesktopLanguage(wxString(VOKABO_BINARY_DIR) + "/app");
    }

    void TearDown() override
    {
        GuiTest::TearDown();
        wxTranslations::Set(nullptr);
        if (previousLanguage)
            wxSetEnv("LANGUAGE", *previousLanguage);
        else
            wxUnsetEnv("LANGUAGE");
    }

    wxString ToolTip(const char* xrcName) const
    {
        auto* tools = dynamic_cast<wxToolBar*>(Control("ID_TOOLBAR1"));
        return tools->GetToolShortHelp(XRCID(xrcName));
    }

    wxChoice* Categories() const { return dynamic_cast<wxChoice*>(Control("ID_CHOICE1")); }

private:
    std::optional<wxString> previousLanguage;
};

struct LabelCase {
    const char* control;
    const wchar_t* german;
};

TEST_F(DesktopLanguageTest, GermanDesktopShowsTheWindowInGerman)
{
    UseLanguage("de");
    WriteDatabase({school, teacher});
    Open();
    EXPECT_EQ(frame->GetTitle(), L"Vokabo – Japanisch-Vokabeln");
    // Buttons, the labels before the choices, check boxes and a static
    // text that the window sets itself.
    const LabelCase cases[] = {
        {"ID_NEXT", L"Weiter >"},
        {"ID_PREVIOUS", L"< Zurück"},
        {"ID_BUTTON5", L"Wort löschen"},
        {"ID_STATICTEXT2", L"Stapel:"},
        {"ID_STATICTEXT3", L"Bewertung:"},
        {"ID_CHECKBOX1", L"Zufällige Reihenfolge"},
        {"ID_CHECKBOX3", L"Romaji zeigen"},
        {"ID_SHOWANSWER", L"Antwort zeigen"},
        {"ID_STATICTEXT4", L"von"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(Label(c.control), c.german) << c.control;
    EXPECT_EQ(ToolTip("tquit"), L"Stapel und Position speichern, dann beenden (Strg+Q)");
    EXPECT_EQ(Control("ID_NEXT")->GetToolTipText(), L"Nächste Karte (Pfeil rechts)");
    // Texts the code puts in: the deck the review face adds, the view count.
    EXPECT_NE(Categories()->FindString(L"Fällige Wiederholungen", true), wxNOT_FOUND);
    EXPECT_EQ(Categories()->FindString("Due for review", true), wxNOT_FOUND);
}

TEST_F(DesktopLanguageTest, GermanPartOfSpeechBuildsItsDeck)
{
    // The choice shows the descriptions in German; the deck is still the
    // words of the code the English description names.
    UseLanguage("de");
    WriteDatabase({school, teacher, adverb, eat});
    Open();
    PickCategory(L"Adverb (fukushi)");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "1");
    PickCategory(L"Substantiv (allgemein) (futsuumeishi)");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "2");
    EXPECT_TRUE(PageText().Contains(L"学校")) << PageText();
    EXPECT_EQ(Label("ID_STATICTEXT6"), L"Angesehen: 1");
    PickCategory(L"Ichidan-Verb");
    EXPECT_EQ(Label("ID_STATICTEXT5"), "1");
    EXPECT_TRUE(PageText().Contains(L"食べる")) << PageText();
}

TEST_F(DesktopLanguageTest, GermanDesktopGetsTheGermanTipsAndWxWidgetsCatalogue)
{
    UseLanguage("de");
    const wxString tips = wxString(VOKABO_SOURCE_DIR) + "/resources/tips.txt";
    EXPECT_EQ(InProgramLanguage(tips), wxString(VOKABO_SOURCE_DIR) + "/resources/tips.de.txt");
    // A file with no German beside it stays itself.
    const wxString notes = wxString(VOKABO_SOURCE_DIR) + "/resources/nihongo.htm";
    EXPECT_EQ(InProgramLanguage(notes), notes);
    // wxWidgets' own texts (its stock dialogs) come from its catalogue.
    EXPECT_EQ(wxGetTranslation("&Save"), wxGetTranslation("&Save", "wxstd-3.2"));
    EXPECT_NE(wxGetTranslation("&Save", "wxstd-3.2"), "&Save");
}

// The menu bar in German: the titles, a mnemonic in every label and no two
// alike within one menu (Alt and the letter must reach each item), the keys
// beside the items still the ones the key table acts on; and the Options
// tool, which looks the Study menu up by its title, still opens its popup.
TEST_F(DesktopLanguageTest, GermanMenuBarHasOneMnemonicPerItemAndTheOptionsPopupOpens)
{
    UseLanguage("de");
    WriteDatabase({school, teacher});
    Open();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<wxString> titles;
    for (size_t n = 0; n < bar->GetMenuCount(); ++n)
        titles.push_back(bar->GetMenuLabel(n));
    EXPECT_EQ(titles, (std::vector<wxString>{L"&Datei", L"&Lernen", L"&Ansicht", L"&Hilfe"}));
    std::set<wxChar> titleMnemonics;
    for (const wxString& title : titles)
        EXPECT_TRUE(titleMnemonics.insert(wxTolower(title[title.Find('&') + 1])).second) << title;
    ExpectOwnMnemonicsInEachMenu(*bar);
    const LabelCase items[] = {
        {"ID_HIDEANSWER", L"Antwort ver&bergen\tCtrl+H"},
        {"menu_import_dictionary", L"Wörterbuch &importieren …\tCtrl+Shift+I"},
        {"menu_focus_view", L"&Fokusansicht\tF11"},
    };
    for (const LabelCase& c : items) {
        const wxMenuItem* item = bar->FindItem(XRCID(c.control));
        ASSERT_NE(item, nullptr) << c.control;
        EXPECT_EQ(item->GetItemLabel(), c.german) << c.control;
    }

    std::vector<wxString> shown;
    frame->Bind(wxEVT_MENU_OPEN, [this, &shown](wxMenuEvent& event) {
        event.Skip();
        wxMenu* popup = event.GetMenu();
        if (!event.IsPopup() || popup == nullptr)
            return;
        frame->CallAfter([popup, &shown] {
            for (const wxMenuItem* item : popup->GetMenuItems())
                if (!item->IsSeparator())
                    shown.push_back(item->GetItemLabel().BeforeFirst('\t'));
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(popup->m_menu));
        });
    });
    Tool("tstudyoptions");
    ASSERT_TRUE(RunUntil([&shown] { return !shown.empty(); }));
    EXPECT_EQ(shown.front(), L"Nur &häufige Wörter");
    EXPECT_EQ(shown.size(), 7u);
}

// The help page is one text of the catalogue, looked up as the layout
// loader reads it: its lines joined (app/LayoutFiles.cpp), which the
// template must have been made from too.
TEST_F(DesktopLanguageTest, GermanDesktopShowsTheGermanHelpPage)
{
    UseLanguage("de");
    WriteDatabase({school});
    Open();
    Tool("thelp");
    helpFrame* help = nullptr;
    for (wxWindow* child : frame->GetChildren()) {
        if (auto* found = dynamic_cast<helpFrame*>(child))
            help = found;
    }
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetTitle(), "Vokabo-Hilfe");
    auto* page = dynamic_cast<wxHtmlWindow*>(help->FindWindow(XRCID("ID_HTMLWINDOW1")));
    ASSERT_NE(page, nullptr);
    const wxString text = page->ToText();
    EXPECT_TRUE(text.Contains(L"Einen Stapel wählen")) << text.Left(300);
    EXPECT_TRUE(text.Contains(L"Ihre Sprache")) << text.Left(300);
    EXPECT_FALSE(text.Contains("Choosing a deck")) << text.Left(300);
    help->Close(true);
}

struct UntranslatedCase {
    const char* language;
};

class OtherLanguageTest : public DesktopLanguageTest, public ::testing::WithParamInterface<UntranslatedCase> {
};

// English, and a language the program has no catalogue for, keep the
// English of the layout files and the code.
TEST_P(OtherLanguageTest, KeepsTheEnglishTexts)
{
    UseLanguage(GetParam().language);
    WriteDatabase({school, teacher});
    Open();
    EXPECT_EQ(frame->GetTitle(), "Vokabo - Japanese vocabulary");
    EXPECT_EQ(Label("ID_NEXT"), "Next >");
    EXPECT_EQ(Label("ID_STATICTEXT2"), "Deck:");
    EXPECT_NE(Categories()->FindString("Due for review", true), wxNOT_FOUND);
    PickCategory(commonNounLabel);
    EXPECT_EQ(Label("ID_STATICTEXT5"), "2");
    EXPECT_EQ(Label("ID_STATICTEXT6"), "Viewed: 1");
    const wxString tips = wxString(VOKABO_SOURCE_DIR) + "/resources/tips.txt";
    EXPECT_EQ(InProgramLanguage(tips), tips);
}

INSTANTIATE_TEST_SUITE_P(Languages, OtherLanguageTest,
                         ::testing::Values(UntranslatedCase{"en"}, UntranslatedCase{"fr"}),
                         [](const ::testing::TestParamInfo<UntranslatedCase>& info) {
                             return std::string(info.param.language);
                         });

} // namespace
