// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a file read-only for the length of a test, also when the tests run
// as root (as on the CI machines), where the permission bits stop no write:
// there the file's immutable attribute does. Both are undone on destruction,
// so that the test can remove the file.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::string path) : path(std::move(path))
    {
        chmod(this->path.c_str(), 0400);
        if (geteuid() == 0)
            immutable = SetImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (immutable)
            SetImmutable(false);
        chmod(path.c_str(), 0600);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False where neither way works (root on a file system without the
    // attribute); the test then has nothing to show and skips.
    bool Holds() const
    {
        const int fd = open(path.c_str(), O_WRONLY);
        if (fd < 0)
            return true;
        close(fd);
        return false;
    }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }

    std::string path;
    bool immutable = false;
};
