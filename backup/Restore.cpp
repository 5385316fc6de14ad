// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/Restore.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace backup {

const char* const installedDictionary = "/usr/share/edict/edict";

namespace {

const char* const importerName = "vokabo-import";

bool IsReadableFile(const wxString& path)
{
    return !path.empty() && wxFileExists(path) && wxFileName::IsFileReadable(path);
}

} // namespace

wxString FindImporter(const wxString& programPath)
{
    const wxString folder = wxFileName(programPath).GetPath();
    for (const wxString& candidate :
         {wxFileName(folder, importerName).GetFullPath(),
          wxFileName(folder + "/../tools/import", importerName).GetAbsolutePath()}) {
        if (wxFileExists(candidate) && wxFileName::IsFileExecutable(candidate))
            return candidate;
    }
    return wxString();
}

wxString DictionaryOfBackup(const wxString& backupPath)
{
    wxString recorded;
    try {
        WordDatabase file;
        file.Open(backupPath, WordDatabase::OpenMode::readOnly);
        if (file.HasTable("dictionary_source"))
            file.ForEachRow("SELECT file FROM dictionary_source", {},
                            [&](const SqlRow& row) { recorded = row.Text(0); });
    } catch (const StoreError&) {
        // The importer says what is wrong with the backup itself.
    }
    if (IsReadableFile(recorded))
        return recorded;
    return IsReadableFile(installedDictionary) ? wxString(installedDictionary) : wxString();
}

RestorePlan PlanRestore(const wxString& programPath, const wxString& databasePath, const wxString& backupPath)
{
    wxFileName database(databasePath);
    database.MakeAbsolute();
    RestorePlan plan;
    plan.importer = FindImporter(programPath);
    plan.dictionary = DictionaryOfBackup(backupPath);
    plan.backup = backupPath;
    plan.database = database.GetFullPath();
    plan.staging = wxFileName(database.GetPath(), "." + database.GetFullName() + ".restoring").GetFullPath();
    return plan;
}

wxString RestoreObstacle(const RestorePlan& plan)
{
    if (plan.importer.empty())
        return wxString::Format(_("The word importer %s is not installed beside the program, so the backup cannot "
                                  "be carried into the word tables."),
                                importerName);
    if (plan.dictionary.empty())
        return wxString::Format(_("The dictionary the words come from is not there (the backup names none that "
                                  "exists, and %s is missing); install the edict package and try again."),
                                installedDictionary);
    return wxString();
}

std::vector<wxString> ImporterCommand(const RestorePlan& plan)
{
    return {plan.importer, "--force", "--keep-progress", plan.backup, plan.dictionary, plan.staging};
}

ImporterRun RunImporter(const std::vector<wxString>& command)
{
    ImporterRun run;
    std::vector<std::string> arguments;
    for (const wxString& argument : command)
        arguments.push_back(std::string(argument.fn_str()));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0)
        return run;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        run.errors = std::string("cannot start ") + argv[0];
        return run;
    }
    // Both pipes read as they fill, so that neither blocks the importer.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.output, &run.errors};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

wxString CarriedSummary(const std::string& output)
{
    const std::size_t start = output.find("Progress kept from");
    if (start == std::string::npos)
        return wxString();
    const std::size_t lineEnd = output.find('\n', start);
    // The first line names the backup's path; the rest are the figures.
    return wxString::FromUTF8(lineEnd == std::string::npos ? std::string() : output.substr(lineEnd + 1)).Trim();
}

wxString PutRestoredInPlace(const RestorePlan& plan, std::time_t now)
{
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const wxString keptAside = plan.database + ".before-restore-" + stamp;
    const wxLogNull quiet;
    if (wxFileExists(plan.database) && !wxRenameFile(plan.database, keptAside, false))
        throw StoreError(wxString::Format(_("The word database \"%s\" cannot be moved aside for the restore."),
                                          plan.database));
    // The journal files belong to the file moved aside: left here, SQLite
    // would read them into the restored one.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        if (wxFileExists(plan.database + companion))
            wxRenameFile(plan.database + companion, keptAside + companion, true);
    if (!wxRenameFile(plan.staging, plan.database, false)) {
        // The file that was there goes back rather than leave none.
        if (wxFileExists(keptAside))
            wxRenameFile(keptAside, plan.database, false);
        throw StoreError(wxString::Format(_("The restored word database cannot be put in place as \"%s\"; the file "
                                            "that was there is back."),
                                          plan.database));
    }
    return keptAside;
}

std::optional<wxString> DatabaseProblem(const wxString& path, Check check)
{
    if (!wxFileExists(path))
        return std::nullopt;
    try {
        WordDatabase db;
        db.Open(path, WordDatabase::OpenMode::readOnly);
        if (check == Check::openOnly)
            return std::nullopt;
        wxString result;
        db.ForEachRow("PRAGMA quick_check(1)", {}, [&](const SqlRow& row) { result = row.Text(0); });
        if (result == "ok")
            return std::nullopt;
        return wxString::Format(_("The word database \"%s\" is damaged: SQLite's check of it says \"%s\"."), path,
                                result);
    } catch (const StoreError& e) {
        return e.Message();
    }
}

std::optional<ListedBackup> NewestGoodBackup(const wxString& folder)
{
    for (ListedBackup& backup : ListBackups(folder))
        if (backup.summary)
            return backup;
    return std::nullopt;
}

} // namespace backup
