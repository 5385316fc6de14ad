// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/TargetFile.h"

#include "tools/import/DictionaryWord.h"
#include "tools/import/Sqlite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

namespace dictimport {
namespace {

// Replaces a database file in one step, so that readers see either the old file or the complete
// new one. CheckTarget turns the name given into the real file to write, and its result is the
// path to use afterwards, since a rename onto a symbolic link would replace the link itself.
// SettleJournals clears what SQLite left beside the old file. TemporaryFile reserves a name in the
// same folder, and MoveTo puts the finished file in place; without that move its destructor
// deletes it. Faults surface as ImportError.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// "dict.sqlite" gives ".", "/dict.sqlite" gives "/" and "out/dict.sqlite" gives "out".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads errno, so call it straight after the failing call, before anything else can overwrite it.
[[noreturn]] void Fail(const std::string& path, const std::string& doing)
{
    throw ImportError(path + ": cannot " + doing + ": " + std::strerror(errno));
}

// An existing target passes on its permission bits, including setuid, setgid and sticky. Otherwise
// the mode is what a newly created file would get: with a umask of 022, 0666 becomes 0644.
mode_t NewFileMode(const std::string& target)
{
    struct stat info {};
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // The umask can be read only by setting it, so it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Serves files and folders alike; the flags say which is opened. Fail runs while the descriptor is
// still open, so close cannot disturb errno.
void SyncFile(const std::string& path, int flags)
{
    const Descriptor file(open(path.c_str(), flags));
    if (file.fd < 0 || fsync(file.fd) != 0)
        Fail(path, "write to disk");
}

} // namespace

// Does not follow links: a symbolic link to nothing counts as existing.
bool FileExists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

TemporaryFile::TemporaryFile(const std::string& target)
{
    // For "out/dict.sqlite" the pattern is "out/.dict.sqlite.XXXXXX". Staying in the target's
    // folder keeps both names on one file system, which rename requires.
    std::string pattern = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer ending in a zero
    // byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const Descriptor file(mkstemp(name.data()));
    if (file.fd < 0)
        Fail(FolderOf(target), "create a file in the folder");
    path = name.data();
}

TemporaryFile::~TemporaryFile()
{
    if (!moved)
        unlink(path.c_str());
}

void TemporaryFile::MoveTo(const std::string& target, bool replace)
{
    // mkstemp creates the file for its owner alone. The mode is set before the rename, so the
    // target name never shows a file with the wrong permissions.
    if (chmod(path.c_str(), NewFileMode(target)) != 0)
        Fail(path, "set the permissions");
    // The content must reach the disk before the name does; otherwise a crash could leave the
    // target name on an incomplete file.
    SyncFile(path, O_RDONLY);
    if (replace) {
        if (rename(path.c_str(), target.c_str()) != 0)
            Fail(target, "replace the file");
    } else {
        // Checked once more at the rename itself, so that a file that
        // appeared during the import is not overwritten either.
        int rc = renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        // The file system or the kernel does not know the no-replace flag, so an ordinary check
        // and rename take over.
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // Set beforehand so that a target found by FileExists is reported as existing; a
            // failing rename puts its own code here.
            errno = EEXIST;
            rc = FileExists(target) ? -1 : rename(path.c_str(), target.c_str());
        }
        if (rc != 0) {
            if (errno == EEXIST)
                throw ImportError(target + ": already exists; use --force to replace it");
            Fail(target, "create the file");
        }
    }
    // Set before the folder is flushed: if that throws, the temporary name is already gone and the
    // destructor has nothing to remove.
    moved = true;
    SyncFile(FolderOf(target), O_RDONLY | O_DIRECTORY);
}

std::string CheckTarget(const std::string& target, bool replace)
{
    if (target.empty())
        throw ImportError("OUT.sqlite is an empty name; name the database file to write");
    std::string file = target;
    struct stat info {};
    // lstat looks at OUT itself, so a dangling link is noticed here and refused without replace.
    const bool exists = lstat(target.c_str(), &info) == 0;
    if (exists && !replace)
        throw ImportError(target + ": already exists; use --force to replace it");
    if (exists && S_ISLNK(info.st_mode)) {
        char* resolved = realpath(target.c_str(), nullptr);
        if (!resolved)
            throw ImportError(target + ": is a symbolic link to a file that cannot be reached (" +
                              std::strerror(errno) + "); replace the link or name its target");
        file = resolved;
        std::free(resolved);
    }
    const bool fileExists = stat(file.c_str(), &info) == 0;
    if (fileExists && S_ISDIR(info.st_mode))
        throw ImportError(target + ": is a folder; name the database file to write, for example " + target +
                          "/dict.sqlite");
    if (fileExists && !S_ISREG(info.st_mode))
        throw ImportError(target + ": is not a regular file; refusing to replace it");
    // The folder of the resolved file, not of the link, because the temporary file is created
    // there.
    const std::string folder = FolderOf(file);
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw ImportError(target + ": the folder " + folder + " does not exist");
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        Fail(folder, "create a file in the folder");
    return file;
}

void SettleJournals(const std::string& target)
{
    const std::vector<std::string> journals = {target + "-wal", target + "-journal"};
    auto anyJournal = [&] {
        for (const std::string& journal : journals)
            if (FileExists(journal))
                return true;
        return false;
    };
    if (!FileExists(target) || !anyJournal())
        return;
    try {
        // Opened without SQLITE_OPEN_CREATE, so a target that has vanished meanwhile is an error
        // and not a new empty database.
        const SqliteConnection db = OpenSqlite(target, SQLITE_OPEN_READWRITE);
        // SQLite reads the file only when a query needs it; this one makes it recover a leftover
        // journal. The connection closes at the end of the try block, before the journals are
        // looked for again.
        Exec(db.get(), "SELECT count(*) FROM sqlite_master");
    } catch (const SqliteError& e) {
        throw ImportError(target + ": cannot settle its journal before replacing it: " + e.what());
    }
    if (anyJournal())
        throw ImportError(target + ": is open in another program (its journal is in use); close it first");
}

} // namespace dictimport
