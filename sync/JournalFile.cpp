// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/JournalFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace synced {
namespace {

// Names, finds, reads and appends the journal files of the synced folder. A device id goes into a
// file name and comes out again by the same prefix, suffix and width, which is how the folder scan
// picks out the other devices' files. Reading returns the intact events after a byte offset
// together with the offset for the next read; a caller that stores the offset must store the
// events with it, or it would skip them later.
const std::string prefix = "vokabo-";
const std::string suffix = ".journal";

} // namespace

std::string JournalFileName(const std::string& device)
{
    return prefix + device + suffix;
}

std::string DeviceOfFileName(const std::string& fileName)
{
    // The size is compared first: 7 + 16 + 8 = 31 characters. A shorter name therefore never
    // reaches the subtraction below, which would wrap around.
    if (fileName.size() != prefix.size() + 16 + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0
        || fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    const std::string device = fileName.substr(prefix.size(), 16);
    return IsDeviceId(device) ? device : std::string();
}

std::vector<JournalPath> OtherJournals(const std::string& folder, const std::string& ownDevice)
{
    std::vector<JournalPath> journals;
    // The deleter closes the folder on each way out and is not run when opendir gave null.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return journals;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string device = DeviceOfFileName(entry->d_name);
        if (!device.empty() && device != ownDevice)
            journals.push_back({device, folder + "/" + entry->d_name});
    }
    // readdir promises no order; sorting gives the same order on each run.
    std::sort(journals.begin(), journals.end(),
              [](const JournalPath& a, const JournalPath& b) { return a.device < b.device; });
    return journals;
}

JournalRead ReadJournal(const std::string& path, const std::string& device, long long offset)
{
    JournalRead read;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        read.note = "cannot open " + path;
        return read;
    }
    file.seekg(0, std::ios::end);
    const long long size = file.tellg();
    // Starting over hands out events the caller may have stored before, so the caller must cope
    // with duplicates.
    if (size < offset)
        offset = 0;
    read.nextOffset = offset;
    const long long end = std::min(size, maximumJournalBytes);
    if (offset >= end) {
        if (size > maximumJournalBytes)
            read.note = "the journal is larger than " + std::to_string(maximumJournalBytes) + " bytes; the rest is skipped";
        return read;
    }
    std::string text(static_cast<std::size_t>(end - offset), '\0');
    file.seekg(offset);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The file may have shrunk since its size was taken; only the bytes really read are parsed.
    text.resize(static_cast<std::size_t>(file.gcount()));
    std::size_t start = 0;
    long long lineNumber = 0;
    while (start < text.size()) {
        ++lineNumber;
        const std::size_t lineEnd = text.find('\n', start);
        if (lineEnd == std::string::npos) {
            // Still being written, or copied: the rest comes next time.
            read.note = "the last line is not whole yet";
            // A tail this long cannot become a valid line any more, so the note says so instead of
            // promising the rest.
            if (text.size() - start > maximumLineBytes)
                read.note = "a line longer than " + std::to_string(maximumLineBytes) + " bytes; the rest is skipped";
            break;
        }
        std::optional<Event> event = ParseLine(text.substr(start, lineEnd - start));
        if (!event || event->id.device != device) {
            read.note = "line " + std::to_string(lineNumber) + " after byte " + std::to_string(offset)
                      + (event ? " is an event of another device" : " is damaged") + "; the rest is skipped";
            break;
        }
        read.events.push_back(std::move(*event));
        start = lineEnd + 1;
        // Moves on only past an accepted line, so a stopped read tries the same line again next
        // time. From offset 100, lines of 50 and 60 bytes with their line feeds give 150, then
        // 210.
        read.nextOffset = offset + static_cast<long long>(start);
    }
    if (read.note.empty() && size > maximumJournalBytes)
        read.note = "the journal is larger than " + std::to_string(maximumJournalBytes) + " bytes; the rest is skipped";
    return read;
}

std::string AppendLine(const std::string& path, const std::string& line)
{
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    std::size_t written = 0;
    std::string fault;
    // write may take only part of the line; the loop goes on from the first byte not yet written,
    // and a signal just repeats the call.
    while (written < line.size()) {
        const ssize_t n = write(fd, line.data() + written, line.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fault = std::strerror(errno);
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (fault.empty() && fsync(fd) != 0)
        fault = std::strerror(errno);
    close(fd);
    return fault;
}

} // namespace synced
