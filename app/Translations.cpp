// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace {

const char* const catalogue = "vokabo";
const char* const systemCatalogueFolder = "/usr/share/locale";

} // namespace

std::vector<wxString> CatalogueFolders(const wxString& programFolder)
{
    std::vector<wxString> folders;
    for (const char* relative : {"/../../share/locale", "/../locale"}) {
        wxFileName folder(programFolder + relative, wxString());
        folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (folder.DirExists())
            folders.push_back(folder.GetPath());
    }
    folders.push_back(systemCatalogueFolder);
    return folders;
}

void UseDesktopLanguage(const wxString& programFolder)
{
    // The language is not set here: with none set, wxTranslations takes
    // the first of the desktop's languages it has a catalogue for. The C
    // library's locale is left as it is, so numbers in the files the
    // program writes keep their decimal point.
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    for (const wxString& folder : CatalogueFolders(programFolder))
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
    // Without a catalogue for the desktop's language the texts stay the
    // English of the sources; that is no fault.
    translations->AddStdCatalog();
    translations->AddCatalog(catalogue, wxLANGUAGE_ENGLISH_US);
}

wxString ProgramFolder()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}
