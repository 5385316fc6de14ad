// SPDX-License-Identifier: GPL-3.0-or-later
// The plain steps of "Import dictionary…": the word tables built afresh
// from an EDICT or JMdict file (plain or gzip) by the installed importer,
// which carries the learner's part in from a copy of the word database
// taken at the start (vokabo-import --keep-progress COPY, as a restore
// carries a backup in), into a file beside the database; that file takes
// the database's place only once the importer has written all of it, and
// the file it replaces stays beside it as the one backup of the last update
// (dict.sqlite.before-update), until the next update replaces it.
#pragma once

#include "store/WordDatabase.h"

#include <wx/arrstr.h>
#include <wx/string.h>

namespace backup {

struct UpdatePlan {
    wxString importer;   // vokabo-import
    wxString dictionary; // the new EDICT or JMdict file
    wxString database;   // dict.sqlite
    wxString snapshot;   // the copy the importer reads the learner's part from
    wxString staging;    // the importer's output, beside the database
    wxString previous;   // where the file replaced is kept
};

UpdatePlan PlanDictionaryUpdate(const wxString& programPath, const wxString& databasePath,
                                const wxString& dictionaryPath);
// What is missing for the plan to run, as the learner reads it; empty when
// nothing is.
wxString UpdateObstacle(const UpdatePlan& plan);
// The copy of the open database the importer reads (VACUUM INTO: whole and
// consistent while the window keeps its connection). Throws StoreError.
void TakeSnapshot(WordDatabase& db, const UpdatePlan& plan);
// The importer's command line, the program first, with its progress lines.
wxArrayString UpdateCommand(const UpdatePlan& plan);
// Removes what an update that did not finish left (the copy, the partial
// output); the database is never touched.
void RemoveUpdateLeftovers(const UpdatePlan& plan);
// The copy the importer read and the file an earlier update left beside
// the database, removed while the window is still open: a large file takes
// a while to go, which the swap with the window closed should not wait for.
void RemoveBeforeSwap(const UpdatePlan& plan);
// After the importer wrote plan.staging and the database was closed: the
// database (with its journal files) becomes plan.previous, replacing the
// one an earlier update left, and the new file takes its name. Throws
// StoreError; the database is back in place then.
void PutUpdateInPlace(const UpdatePlan& plan);

} // namespace backup
