// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/DictionaryUpdate.h"

#include "backup/Restore.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

namespace backup {

namespace {

const char* const journalSuffixes[] = {"-wal", "-shm", "-journal"};

void RemoveWithJournals(const wxString& path)
{
    const wxLogNull quiet;
    for (const wxString& file : {path, path + "-wal", path + "-shm", path + "-journal"})
        if (wxFileExists(file))
            wxRemoveFile(file);
}

} // namespace

UpdatePlan PlanDictionaryUpdate(const wxString& programPath, const wxString& databasePath,
                                const wxString& dictionaryPath)
{
    wxFileName database(databasePath);
    database.MakeAbsolute();
    wxFileName dictionary(dictionaryPath);
    dictionary.MakeAbsolute();
    UpdatePlan plan;
    plan.importer = FindImporter(programPath);
    plan.dictionary = dictionary.GetFullPath();
    plan.database = database.GetFullPath();
    const wxString folder = database.GetPath();
    plan.snapshot = wxFileName(folder, "." + database.GetFullName() + ".update-source").GetFullPath();
    plan.staging = wxFileName(folder, "." + database.GetFullName() + ".updating").GetFullPath();
    plan.previous = plan.database + ".before-update";
    return plan;
}

wxString UpdateObstacle(const UpdatePlan& plan)
{
    if (plan.importer.empty())
        return _("The word importer vokabo-import is not installed beside the program, so no dictionary can be "
                 "imported.");
    if (!wxFileExists(plan.dictionary) || !wxFileName::IsFileReadable(plan.dictionary))
        return wxString::Format(_("The dictionary file \"%s\" cannot be read."), plan.dictionary);
    return wxString();
}

void TakeSnapshot(WordDatabase& db, const UpdatePlan& plan)
{
    RemoveWithJournals(plan.snapshot);
    db.Execute("VACUUM INTO ?1", {plan.snapshot});
}

wxArrayString UpdateCommand(const UpdatePlan& plan)
{
    wxArrayString command;
    for (const wxString& word : {plan.importer, wxString("--progress-lines"), wxString("--force"),
                                 "--keep-progress=" + plan.snapshot, plan.dictionary, plan.staging})
        command.Add(word);
    return command;
}

void RemoveUpdateLeftovers(const UpdatePlan& plan)
{
    RemoveWithJournals(plan.snapshot);
    RemoveWithJournals(plan.staging);
}

void RemoveBeforeSwap(const UpdatePlan& plan)
{
    RemoveWithJournals(plan.snapshot);
    RemoveWithJournals(plan.previous);
}

void PutUpdateInPlace(const UpdatePlan& plan)
{
    const wxLogNull quiet;
    if (!wxFileExists(plan.staging))
        throw StoreError(wxString::Format(_("The imported word database \"%s\" is not there."), plan.staging));
    RemoveWithJournals(plan.previous);
    if (!wxRenameFile(plan.database, plan.previous, false))
        throw StoreError(
            wxString::Format(_("The word database \"%s\" cannot be moved aside for the update."), plan.database));
    // The journal files belong to the file moved aside: left here, SQLite
    // would read them into the new one.
    for (const char* suffix : journalSuffixes)
        if (wxFileExists(plan.database + suffix))
            wxRenameFile(plan.database + suffix, plan.previous + suffix, true);
    if (!wxRenameFile(plan.staging, plan.database, false)) {
        wxRenameFile(plan.previous, plan.database, false);
        throw StoreError(wxString::Format(_("The imported word database cannot be put in place as \"%s\"; the file "
                                            "that was there is back."),
                                          plan.database));
    }
    RemoveWithJournals(plan.snapshot);
}

} // namespace backup
