// SPDX-License-Identifier: GPL-3.0-or-later
// The plain steps of a restore. The words of a backup are carried into
// word tables made afresh from the dictionary the learner's file came from
// by the installed importer, exactly as a dictionary update carries them
// (vokabo-import --keep-progress BACKUP, tools/import/KeepProgress.h): one
// matching for both, and damaged word tables are rebuilt on the way.
#pragma once

#include "backup/BackupFile.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace backup {

// Debian's edict package, which the first start imports
// (packaging/vokabo-launch).
extern const char* const installedDictionary;

struct RestorePlan {
    wxString importer;    // vokabo-import
    wxString dictionary;  // what the word tables are made from
    wxString backup;      // the backup to carry in
    wxString database;    // dict.sqlite
    wxString staging;     // the importer's output, beside the database
};

// The importer beside the program (an installation), or in the build
// folder's tools/import (a build); empty when there is none.
wxString FindImporter(const wxString& programPath);
// The dictionary file the backup's words came from (the importer records
// it), when it is still there; else the installed dictionary; empty when
// neither is.
wxString DictionaryOfBackup(const wxString& backupPath);
RestorePlan PlanRestore(const wxString& programPath, const wxString& databasePath, const wxString& backupPath);
// What is missing for the plan to run, as the learner reads it; empty when
// nothing is.
wxString RestoreObstacle(const RestorePlan& plan);
// The importer's command line, the program first.
std::vector<wxString> ImporterCommand(const RestorePlan& plan);
// Runs the importer and waits for it (on whichever thread calls: the
// window shows its progress meanwhile). Its summary says which words found
// no place.
struct ImporterRun {
    int exitStatus = -1;  // 0: written; -1: it did not run or was killed
    std::string output;   // standard output: the summary
    std::string errors;   // standard error: why it failed
};
ImporterRun RunImporter(const std::vector<wxString>& command);
// The importer's lines about the progress carried, for the learner.
wxString CarriedSummary(const std::string& output);

// After the importer wrote plan.staging: the file in place until now, with
// its journal files, is kept beside it as "dict.sqlite.before-restore-
// <time>" (a damaged file may still be worth something to a rescue tool)
// and the restored file takes its name. Throws StoreError.
wxString PutRestoredInPlace(const RestorePlan& plan, std::time_t now);

// Why the database cannot be used, when it cannot: it does not open as a
// word database, or (with a full check) fails SQLite's quick_check. None
// for a file that is fine, and for one that is not there (which start-up
// reports as before).
enum class Check { openOnly, quickCheck };
std::optional<wxString> DatabaseProblem(const wxString& path, Check check);

// The newest backup of the folder that opens as a word database.
std::optional<ListedBackup> NewestGoodBackup(const wxString& folder);

} // namespace backup
