// SPDX-License-Identifier: GPL-3.0-or-later
// The About box, as the desktop shows it (GTK's own about dialog): opened
// by its tool and by Shift+F1 pressed for real, with the version, the
// licence, the home page, and the credits the dictionary's licence asks for.
#include "GuiTest.h"

#include "ui/Settings.h"

#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <string>

namespace {

using fixture::school;

// The about dialog GTK shows, or nullptr.
GtkAboutDialog* ShownAboutDialog()
{
    GtkAboutDialog* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (GTK_IS_ABOUT_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            found = GTK_ABOUT_DIALOG(item->data);
    }
    g_list_free(windows);
    return found;
}

std::string Text(const gchar* text)
{
    return text ? text : "";
}

class AboutTest : public GuiTest {
protected:
    void TearDown() override
    {
        CloseAbout();
        GuiTest::TearDown();
    }

    // As its Close button does: wx forgets the dialog it keeps for the
    // next time only on its response.
    static void CloseAbout()
    {
        if (GtkAboutDialog* about = ShownAboutDialog())
            gtk_dialog_response(GTK_DIALOG(about), GTK_RESPONSE_CLOSE);
        Yield();
    }

    void ExpectCredits(GtkAboutDialog* about)
    {
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(Text(gtk_about_dialog_get_program_name(about)), "Vokabo");
        EXPECT_EQ(Text(gtk_about_dialog_get_version(about)), settings::version);
        EXPECT_EQ(Text(gtk_about_dialog_get_website(about)), settings::homepage);
        const std::string licence = Text(gtk_about_dialog_get_license(about));
        EXPECT_NE(licence.find("GNU General Public License"), std::string::npos) << licence;
        EXPECT_NE(licence.find("either version 3 of the License, or (at your option) any later version"),
                  std::string::npos)
            << licence;
        // What the EDRDG licence asks: the Group named, its licence and the
        // licence's address.
        const std::string comments = Text(gtk_about_dialog_get_comments(about));
        for (const char* credit : {"Electronic Dictionary Research and Development Group",
                                   "https://www.edrdg.org/edrdg/licence.html", "Attribution-ShareAlike 4.0",
                                   "sample words", "KANJIDIC2"})
            EXPECT_NE(comments.find(credit), std::string::npos) << credit << " in: " << comments;
    }
};

TEST_F(AboutTest, TheToolAndShiftF1ShowVersionLicenceAndCredits)
{
    WriteDatabase({school});
    ASSERT_NE(Open(), nullptr);
    Tool("tabout");
    ASSERT_TRUE(RunUntil([] { return ShownAboutDialog() != nullptr; }));
    ExpectCredits(ShownAboutDialog());
    CloseAbout();
    ASSERT_EQ(ShownAboutDialog(), nullptr);

    // The key, through the X server and the window's accelerator table.
    wxWindow* card = Control("ID_HTMLWINDOW1");
    frame->Raise();
    card->SetFocus();
    ASSERT_TRUE(RunUntil([card] { return wxWindow::FindFocus() == card; }));
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_F1, wxMOD_SHIFT);
    ASSERT_TRUE(RunUntil([] { return ShownAboutDialog() != nullptr; }));
    ExpectCredits(ShownAboutDialog());
}

} // namespace
