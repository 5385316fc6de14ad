// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/AboutFace.h"

#include "ui/KeyTable.h"
#include "ui/Settings.h"

#include <wx/frame.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

namespace {

// The credit the EDRDG licence asks of a program that uses its files: the
// Group named as the owner, the licence and its address.
const char* const dictionaryCredit = wxTRANSLATE(
    "The word list is built from the EDICT and JMdict dictionary files, the property of the "
    "Electronic Dictionary Research and Development Group, used in conformance with the Group's "
    "licence (Creative Commons Attribution-ShareAlike 4.0): https://www.edrdg.org/edrdg/licence.html\n\n"
    "The sample words delivered with the program are entries of the same files, under the same licence.\n\n"
    "The kanji details come from KANJIDIC2, the property of the same Group, used under the same licence "
    "(Creative Commons Attribution-ShareAlike 4.0).");

const char* const licence =
    "Vokabo is free software: you can redistribute it and/or modify it under the terms of the GNU General "
    "Public License as published by the Free Software Foundation, either version 3 of the License, or (at "
    "your option) any later version.\n\n"
    "Vokabo is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the "
    "implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public "
    "License for more details.\n\n"
    "You should have received a copy of the GNU General Public License along with Vokabo. If not, see "
    "https://www.gnu.org/licenses/.";

} // namespace

// Needs neither a window nor the host, so the contents can be examined without opening the box.
wxAboutDialogInfo AboutInformation()
{
    wxAboutDialogInfo info;
    info.SetName("Vokabo");
    info.SetVersion(settings::version);
    // wxTRANSLATE only marks dictionaryCredit for the message catalogue; the lookup happens here,
    // at run time, in the language then in use. Without wxGetTranslation the credit would stay
    // English.
    info.SetDescription(_("A flash-card trainer for Japanese vocabulary.") + "\n\n" + wxGetTranslation(dictionaryCredit));
    info.SetCopyright("Copyright \u00a9 2026 The Vokabo developers");
    // The GPL's own words stay English: its translations are not the licence.
    info.SetLicence(licence);
    info.SetWebSite(settings::homepage);
    info.AddDeveloper("The Vokabo developers");
    // wxAboutDialogInfo has lists for developers, documentation writers, artists and translators
    // but none for data sources, so the dictionary files are credited among the documentation
    // writers.
    info.AddDocWriter("EDICT and JMdict: the Electronic Dictionary Research and Development Group, CC BY-SA 4.0");
    info.AddDocWriter("KANJIDIC2: the Electronic Dictionary Research and Development Group, CC BY-SA 4.0");
    return info;
}

// Bind keeps a bare pointer to this object and no destructor unbinds it, so the object must live
// for as long as the frame can still deliver the tool's event.
AboutFace::AboutFace(StudyHost& host) : host(host)
{
    // XRCID gives the same number for the same name throughout the program, so this matches the
    // tool called "tabout" in the layout. The key below is added under that name too; renaming the
    // tool means changing both.
    host.Frame().Bind(wxEVT_TOOL, &AboutFace::OnAbout, this, XRCID("tabout"));
    host.Keys().Add({{wxACCEL_SHIFT, WXK_F1, "tabout"}});
}

// The information is built anew at each opening, so nothing has to be kept between two openings.
void AboutFace::OnAbout(wxCommandEvent&)
{
    wxAboutBox(AboutInformation(), &host.Frame());
}
