// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/ImportFace.h"

#include "backup/DictionaryUpdate.h"
#include "deck/SavedPlace.h"
#include "ui/ImporterProcess.h"
#include "ui/KeyTable.h"
#include "ui/Messages.h"
#include "ui/RestoreRequest.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <optional>

namespace {

// Replaces the word list with one built from a dictionary the learner picks, while the current
// file stays as it is until the end. The menu command takes a path from the chooser, then Import
// copies the database, writes the learner's place into the copy and runs the importer as a
// separate process behind a progress dialog. Only a run that ended well leads to a request for the
// swap. PutImportedDictionaryInPlace does the swap later, from a plan made again out of the same
// paths.
wxString AskForDictionary(wxWindow& parent)
{
    wxFileDialog dialog(&parent, _("Import dictionary"), "/usr/share/edict", "",
                        _("EDICT or JMdict files (*edict*;*JMdict*;*.gz;*.xml)|*edict*;*JMdict*;*.gz;*.xml|"
                          "All files|*"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // From its folder and name: GTK's chooser gives its whole path only
    // while it is realised.
    return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

enum class ImportEnd { written, cancelled, failed };

struct ImportRun {
    // Failure is the default, so success has to be stated.
    ImportEnd end = ImportEnd::failed;
    wxString said;
};

// The importer with its progress in a dialog whose Cancel stops it; a run
// cancelled at the moment it ended counts as cancelled.
ImportRun RunWithProgress(wxWindow& parent, const backup::UpdatePlan& plan)
{
    // Declared before the importer, whose callbacks write to these three by reference, so that
    // they outlive it.
    ImporterProgress shown;
    std::optional<int> exitCode;
    wxString said;
    ImporterProcess importer({[&](const ImporterProgress& progress) { shown = progress; },
                              [&](int code, const wxString& lines) {
                                  exitCode = code;
                                  said = lines;
                              }});
    if (!importer.Start(backup::UpdateCommand(plan)))
        return {ImportEnd::failed, wxString::Format(_("The importer %s could not be started."), plan.importer)};
    wxProgressDialog progress(_("Import dictionary"),
                              wxString::Format(_("Building the word list from %s, keeping your progress..."),
                                               plan.dictionary),
                              100,
                              &parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    // An empty exitCode means the importer is still running, which a status of 0 could not tell.
    // The bar stops at 99, since a wxProgressDialog without wxPD_AUTO_HIDE waits to be closed once
    // it reaches its maximum: a reported 100 is passed on as 99. After Cancel the loop goes on
    // until the end callback has set the code, and the Cancelled test keeps the request from being
    // repeated.
    while (!exitCode) {
        // Update lets the events in: the progress lines, the importer's end
        // and the Cancel button.
        if (!progress.Update(std::min(shown.percent, 99), DescribeProgress(shown)) && !importer.Cancelled())
            importer.Cancel();
        // A short pause between polls, so that waiting does not keep a processor busy.
        wxMilliSleep(20);
    }
    // Tested before the status, so that a run the learner stopped is not reported as a failure.
    if (importer.Cancelled())
        return {ImportEnd::cancelled, said};
    // Status 0 is not enough: without the staging file there is nothing to put in place.
    if (*exitCode != 0 || !wxFileExists(plan.staging))
        return {ImportEnd::failed,
                said.empty() ? wxString::Format(_("The importer ended with status %d."), *exitCode) : said};
    return {ImportEnd::written, said};
}

} // namespace

ImportFace::ImportFace(StudyHost& studyHost) : host(studyHost), chooser(AskForDictionary)
{
    host.Frame().Bind(wxEVT_MENU, &ImportFace::OnImport, this, XRCID("menu_import_dictionary"));
    host.Keys().Add({{wxACCEL_CTRL | wxACCEL_SHIFT, 'I', "menu_import_dictionary"}});
}

void ImportFace::ChooseDictionaryWith(DictionaryChooser choose)
{
    chooser = std::move(choose);
}

void ImportFace::OnImport(wxCommandEvent&)
{
    if (host.Database().IsReadOnly()) {
        ShowError(&host.Frame(), _("The word database is read-only here, so no dictionary can be imported into it."));
        return;
    }
    // Empty text means the dialog was cancelled, and nothing has been touched yet.
    const wxString dictionary = chooser(host.Frame());
    if (!dictionary.empty())
        Import(dictionary);
}

// The place the window comes back to on the new file, written into the
// copy the importer carries it from: the learner's file stays as it is
// until the new one replaces it.
void ImportFace::SavePlace(const wxString& snapshotPath)
{
    const StudySession& session = host.Session();
    // Without a deck, or in search results, no place is written and the copy keeps what it came
    // with.
    if (session.Mode() == StudyMode::none || session.Mode() == StudyMode::searchResults)
        return;
    const DeckDefinition& deck = session.Definition();
    WordDatabase snapshot;
    snapshot.Open(snapshotPath);
    // The rating goes along only when the deck is filtered by it; otherwise nullopt says that
    // ratingFilter does not count.
    WriteSavedPlace(snapshot, host.Controls().categoryChoice->GetSelection(), session.Position(),
                    deck.byRatingFilter ? std::optional<int>(deck.ratingFilter) : std::nullopt,
                    session.WordOnDisplay());
}

void ImportFace::Import(const wxString& dictionaryPath)
{
    const backup::UpdatePlan plan = backup::PlanDictionaryUpdate(wxStandardPaths::Get().GetExecutablePath(),
                                                                 host.Database().Path(), dictionaryPath);
    if (const wxString obstacle = backup::UpdateObstacle(plan); !obstacle.empty()) {
        ShowError(&host.Frame(), obstacle);
        return;
    }
    // Set as the last step inside Guarded, so it is true only when both the snapshot and the place
    // were written. The snapshot comes first because SavePlace opens that copy.
    bool copied = false;
    host.Guarded([&] {
        backup::TakeSnapshot(host.Database(), plan);
        SavePlace(plan.snapshot);
        copied = true;
    });
    if (!copied) {
        backup::RemoveUpdateLeftovers(plan);
        return;
    }
    const ImportRun run = RunWithProgress(host.Frame(), plan);
    // Both ends drop the leftovers, but only a failure is told; a learner who cancelled knows
    // already.
    if (run.end != ImportEnd::written) {
        backup::RemoveUpdateLeftovers(plan);
        if (run.end == ImportEnd::failed)
            ShowError(&host.Frame(),
                      _("The dictionary could not be imported; your word list stays as it was.") + "\n\n" + run.said);
        return;
    }
    backup::RemoveBeforeSwap(plan);
    RequestUpdateInPlace(plan.dictionary);
}

bool PutImportedDictionaryInPlace(const wxString& databasePath, const wxString& dictionaryPath)
{
    // The plan has to match the one Import made, so both paths must be the same as there.
    const backup::UpdatePlan plan =
        backup::PlanDictionaryUpdate(wxStandardPaths::Get().GetExecutablePath(), databasePath, dictionaryPath);
    try {
        backup::PutUpdateInPlace(plan);
    } catch (const StoreError& e) {
        backup::RemoveUpdateLeftovers(plan);
        ShowError(nullptr, e.Message());
        return false;
    }
    ShowInformation(nullptr, wxString::Format(_("The word list is now built from \"%s\", with your ratings, reviews "
                                                "and deletions. The word list as it was before is kept as \"%s\" until "
                                                "the next update."),
                                              plan.dictionary, plan.previous));
    return true;
}
