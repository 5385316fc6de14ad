// SPDX-License-Identifier: GPL-3.0-or-later
// One thing the learner did on one computer, as its journal keeps it: a
// rating, a grade, a deletion or the undo of one of these. An event names
// its word by content (the entry number when the file numbers words by
// entry, and always the written forms, readings and glosses), so that a
// computer with another dictionary release still finds the same word.
//
// A journal holds one event per line, tab-separated, ending in the CRC-32
// of the line before it:
//   V1 device seq at kind entry id_there forms readings glosses value
//   before target_device target_seq setting crc
// Texts are UTF-8 with backslash, tab, line feed, carriage return and the
// list separator escaped; lists are joined by U+001F.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace synced {

enum class EventKind { rating, grade, deletion, undo, setting };

const char* KindName(EventKind kind);
std::optional<EventKind> KindOfName(const std::string& name);

// The settings that travel: the learner's plan for the review deck, which
// is the same whichever computer is used ("review.new_per_day",
// "review.reviews_per_day"). The others (the deck chosen, the card's zoom,
// recall mode) belong to the computer and its screen.
extern const char* const travellingSettings[2];
bool SettingTravels(const std::string& name);

struct WordKey {
    std::optional<long long> entry; // the word's id, in a file numbered by entry
    // The word's id in the file of the computer that made the event: the
    // word of that id here is taken when its texts are the same (the same
    // dictionary release on both computers), without a search.
    std::optional<long long> idThere;
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
    std::vector<std::string> glosses;

    bool operator==(const WordKey& other) const;
};

struct EventId {
    std::string device;
    long long seq = 0;

    bool operator==(const EventId& other) const { return device == other.device && seq == other.seq; }
    bool operator<(const EventId& other) const
    {
        return device != other.device ? device < other.device : seq < other.seq;
    }
};

struct Event {
    EventId id;
    long long at = 0; // seconds since 1970 (UTC), the clock of the computer that made it
    EventKind kind = EventKind::rating;
    WordKey word;
    long long value = 0;             // the rating, or the grade (1 to 4)
    std::optional<long long> before; // the rating before a rating or grade (none: NULL)
    EventId target;                  // the event an undo takes back
    std::string setting;             // the name of a setting (value: its value)

    bool operator==(const Event& other) const;
};

// Longest line a journal may hold; a longer one is damage.
constexpr std::size_t maximumLineBytes = 64 * 1024;

// A device id: 16 lowercase hexadecimal digits.
bool IsDeviceId(const std::string& text);

// A text in a field of a line: backslash, tab, line feed, carriage return
// and U+001F escaped; none for an escape that is not one of these.
std::string EscapedField(const std::string& text);
std::optional<std::string> UnescapedField(const std::string& field);
// A list as a field: its items escaped and joined by U+001F.
std::string ListField(const std::vector<std::string>& items);

// The line of an event, with its line feed.
std::string FormatLine(const Event& event);
// The event of one line (without its line feed); none for a line that is
// damaged in any way: a bad checksum, a field missing or out of range, a
// device id or kind unknown, a line too long.
std::optional<Event> ParseLine(const std::string& line);

} // namespace synced
