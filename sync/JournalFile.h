// SPDX-License-Identifier: GPL-3.0-or-later
// The journal files in the synced folder: each computer appends to its own
// ("vokabo-<device>.journal") and only reads the others'. A sync engine may
// be copying a file while it is read, and the file came from another
// machine: reading keeps to whole, intact lines, and stops at the first
// that is not.
#pragma once

#include "sync/Event.h"

#include <string>
#include <vector>

namespace synced {

// A journal past this size is read only this far (with a note): years of
// study are a few megabytes.
constexpr long long maximumJournalBytes = 64LL * 1024 * 1024;

std::string JournalFileName(const std::string& device);
// The device of a journal's file name; empty for any other file.
std::string DeviceOfFileName(const std::string& fileName);

// The journals of other devices in a folder: device id and path, by device.
struct JournalPath {
    std::string device;
    std::string path;
};
std::vector<JournalPath> OtherJournals(const std::string& folder, const std::string& ownDevice);

struct JournalRead {
    std::vector<Event> events;
    // Where the next read starts: after the last whole, intact line.
    long long nextOffset = 0;
    // Why reading stopped before the end (a damaged line, a line without its
    // end yet, an event of another device, a file too large); empty when it
    // read to the end.
    std::string note;
};

// The events of a journal from byte `offset` on. A file that is shorter than
// offset (replaced by an older copy) is read from the start. Never throws:
// a file that cannot be opened reads as no events, with a note.
JournalRead ReadJournal(const std::string& path, const std::string& device, long long offset);

// Appends a line and flushes it to the disk before returning (O_APPEND, so
// that a line is never written into the middle of another). Returns an
// empty string, or why it failed.
std::string AppendLine(const std::string& path, const std::string& line);

} // namespace synced
