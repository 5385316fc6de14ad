// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's part of the word database as a small file of its own: the
// ratings and view counts of the words they rated, viewed, reviewed or
// stopped at, each with its content key (entry number, written forms,
// readings and glosses), the learner tables whole (store/features.sql,
// "-- learner table"), pref, quitstate and the dictionary the words came
// from. A backup is a word database of this program with only those words:
// it opens as one, and vokabo-import --keep-progress reads it as OLD.
#pragma once

#include "backup/Rotation.h"
#include "store/WordDatabase.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace backup {

// Where the backups go and how many stay (settings "backup.folder",
// "backup.keep_last", "backup.keep_days", "backup.keep_weeks",
// "backup.interval_minutes"; the folder "backups" beside the database when
// none is set).
struct BackupSettings {
    wxString folder;
    RotationRule rule;
    int intervalMinutes = 30;
};
// Throws StoreError.
BackupSettings ReadBackupSettings(WordDatabase& db);
wxString DefaultBackupFolder(const wxString& databasePath);

// "dict-20261219-073500.sqlite", in UTC, so that names sort as times do;
// and the time back from such a name (none for any other file).
wxString BackupFileName(std::time_t takenAt);
std::optional<std::time_t> BackupTime(const wxString& fileName);

// What a backup holds, for the list the learner chooses from.
struct BackupSummary {
    long long ratedWords = 0;
    long long reviews = 0;
    long long deletions = 0;
};
struct ListedBackup {
    wxString path;
    std::time_t takenAt = 0;
    std::optional<BackupSummary> summary;  // none when the file cannot be read
    wxString problem;                       // why, then
};
// The backups of a folder, newest first; none for a folder that is not there.
std::vector<ListedBackup> ListBackups(const wxString& folder);
// Throws StoreError for a file that does not open as a word database.
BackupSummary ReadBackupSummary(const wxString& path);

// How a write goes: a pause between its steps (a test slows it down to
// stop it in the middle), and what happens when the newest backup holds
// what the database holds now.
enum class IfUnchanged { skip, writeAnyway };
// Whether the write removes the backups the rotation rule no longer keeps.
enum class Rotate { yes, no };
struct WriteOptions {
    IfUnchanged ifUnchanged = IfUnchanged::skip;
    Rotate rotate = Rotate::yes;
    std::chrono::milliseconds pauseBetweenSteps{0};
};
struct WriteResult {
    bool written = false;
    wxString path;  // the new backup, or the newest one when nothing changed
};

// Writes a backup of the database at databasePath into settings.folder,
// through a connection of its own (so that it may run on another thread
// while the window's connection goes on writing), to a temporary name that
// is renamed only when the file is complete; then removes the backups the
// rotation rule no longer keeps. A kill leaves a whole backup or none (and
// a temporary file, removed by the next write). Throws StoreError.
WriteResult WriteBackup(const wxString& databasePath, const BackupSettings& settings, std::time_t now,
                        const WriteOptions& options = {});

// Removes the backups of `folder` that `rule` does not keep at `now`.
void RotateBackups(const wxString& folder, std::time_t now, const RotationRule& rule);

// Figures that change whenever the learner's part does (ratings, views,
// reviews, memory states, deletions, settings, the saved place): equal for
// a database and a backup of it. Throws StoreError.
wxString LearnerSignature(WordDatabase& db);

} // namespace backup
