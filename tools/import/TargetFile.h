// SPDX-License-Identifier: GPL-3.0-or-later
// The database file being replaced, and the temporary file beside it that
// takes its place only once complete.
#pragma once

#include <string>

namespace dictimport {

class TemporaryFile {
public:
    // Creates an empty, hidden file in the folder of `target`. Throws
    // ImportError when the folder cannot be written.
    explicit TemporaryFile(const std::string& target);
    // Removes the file unless it was moved into place.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path; }

    // Flushes the file to disk and renames it to `target`, atomically; with
    // `replace` false an existing target is left alone and ImportError
    // thrown. The new file gets the permissions of the one it replaces.
    void MoveTo(const std::string& target, bool replace);

private:
    std::string path;
    bool moved = false;
};

// Before a database file is replaced: a write-ahead log or hot journal
// beside it would be applied to the new file by the next program that opens
// it. Opening and closing the old file lets SQLite fold them in; if one is
// still there, another program has the file open and ImportError says so.
void SettleJournals(const std::string& target);

bool FileExists(const std::string& path);

// Checks OUT before any work starts and returns the file to write: OUT
// itself, or with `replace` the file that a symbolic link OUT points to
// (the link stays). Throws ImportError, saying why, for an empty name, a
// folder, something other than a regular file, an existing OUT without
// `replace`, a link to nothing, or a folder that cannot be written.
std::string CheckTarget(const std::string& target, bool replace);

} // namespace dictimport
