// SPDX-License-Identifier: GPL-3.0-or-later
// "Import dictionary…" (the command menu_import_dictionary, Ctrl+Shift+I):
// a newer EDICT or JMdict file, plain or gzip, becomes the word list while
// every rating, review and deletion is kept. The importer runs on a copy of
// the word database with its progress shown and a Cancel button; only a
// file it wrote whole takes the database's place, through the application
// object (ui/RestoreRequest.h), which closes the window first and opens it
// again on the new file at the learner's place. The file replaced stays
// beside it until the next update (backup/DictionaryUpdate.h).
#pragma once

#include "faces/StudyHost.h"

#include <wx/string.h>

#include <functional>

class wxCommandEvent;
class wxWindow;

class ImportFace {
public:
    explicit ImportFace(StudyHost& host);

    // The file dialog, or for the tests what stands in for it: the chosen
    // dictionary's path, empty when the learner cancelled.
    using DictionaryChooser = std::function<wxString(wxWindow& parent)>;
    void ChooseDictionaryWith(DictionaryChooser chooser);

private:
    void OnImport(wxCommandEvent& event);
    void Import(const wxString& dictionaryPath);
    void SavePlace(const wxString& snapshotPath);

    StudyHost& host;
    DictionaryChooser chooser;
};

// For the application object, with the window closed: the imported file
// takes the database's place; a message says what happened. False when the
// database stayed as it was.
bool PutImportedDictionaryInPlace(const wxString& databasePath, const wxString& dictionaryPath);
