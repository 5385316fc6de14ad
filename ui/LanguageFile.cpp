// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LanguageFile.h"

#include <wx/filename.h>
#include <wx/translation.h>

#include <initializer_list>

wxString InProgramLanguage(const wxString& path)
{
    wxTranslations* translations = wxTranslations::Get();
    if (translations == nullptr)
        return path;
    // The language the texts are shown in is the one whose catalogue was
    // chosen; English, the sources' own, has no file of its own.
    const wxString language = translations->GetBestTranslation("vokabo", wxLANGUAGE_ENGLISH_US);
    if (language.empty() || language.StartsWith("en"))
        return path;
    for (const wxString& tag : std::initializer_list<wxString>{language, language.BeforeFirst('_')}) {
        wxFileName file(path);
        file.SetName(file.GetName() + "." + tag);
        if (file.FileExists())
            return file.GetFullPath();
    }
    return path;
}
