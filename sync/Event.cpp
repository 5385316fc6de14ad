// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Event.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace synced {
namespace {

// Turns an Event into one tab-separated text line and back. FormatLine writes fifteen fields,
// escaping text and lists so that their tabs and line breaks cannot split the line, and adds a
// CRC-32 of them as the sixteenth. ParseLine checks length and checksum first, then field count,
// version and device id, then the remaining fields, and returns nothing at the first one it cannot
// accept. The field order is fixed by position, so both functions must change together.
constexpr const char* version = "V1";
constexpr char listSeparator = '\x1f';
// Counts the checksum too; ParseLine cuts that off first and so expects 15.
constexpr std::size_t fieldCount = 16;
// Indexed by the numeric value of EventKind, so the order must follow the enum, and kindCount must
// grow with it. The names are written into lines, so renaming one makes older lines unreadable.
constexpr const char* kindNames[] = {"rating", "grade", "deletion", "undo", "setting"};
constexpr int kindCount = 5;

// Leaves no raw tab, line break or list separator in the text, so the splitting functions can
// search for those bytes directly. The backslash is doubled, which keeps a typed backslash and t
// apart from an escaped tab.
std::string EscapedText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case listSeparator: out += "\\u"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses EscapedText; a backslash at the end or before an unknown letter makes the whole text
// invalid.
std::optional<std::string> UnescapedText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'u': out += listSeparator; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Splits at raw separators before unescaping, so a separator that belongs to an item, written as
// an escape, does not divide it. An empty field gives an empty list, not a list with one empty
// item.
std::optional<std::vector<std::string>> ParseList(const std::string& field)
{
    std::vector<std::string> items;
    if (field.empty())
        return items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = field.find(listSeparator, start);
        // For the last item end is npos, and substr cuts the oversized length down to what is
        // left.
        std::optional<std::string> item = UnescapedText(field.substr(start, end - start));
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
        if (end == std::string::npos)
            return items;
        start = end + 1;
    }
}

// The whole field must be one decimal number that fits: "-5" passes, while "+5", "5x", an empty
// field and an overflowing value give nothing.
std::optional<long long> ParseNumber(const std::string& field)
{
    long long value = 0;
    const char* end = field.data() + field.size();
    const std::from_chars_result read = std::from_chars(field.data(), end, value);
    if (field.empty() || read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return value;
}

// A missing number becomes an empty field, which keeps it apart from a stored 0.
std::string OptionalNumber(const std::optional<long long>& value)
{
    return value ? std::to_string(*value) : std::string();
}

std::uint32_t Checksum(const std::string& text)
{
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

std::string Hex(std::uint32_t value)
{
    // Eight digits and the closing NUL; the zero padding keeps the checksum at a fixed width.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", value);
    return digits;
}

// Keeps empty fields, so positions stay fixed: two tabs in a row give an empty field between them.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find('\t', start);
        fields.push_back(line.substr(start, end - start));
        // A line with too many tabs is given up at the 17th field; the count alone then makes
        // ParseLine refuse it.
        if (end == std::string::npos || fields.size() > fieldCount)
            return fields;
        start = end + 1;
    }
}

bool InRange(long long value, long long low, long long high)
{
    return value >= low && value <= high;
}

} // namespace

std::string EscapedField(const std::string& text)
{
    return EscapedText(text);
}

std::optional<std::string> UnescapedField(const std::string& field)
{
    return UnescapedText(field);
}

const char* const travellingSettings[2] = {"review.new_per_day", "review.reviews_per_day"};

// ParseLine refuses a setting event whose name is not in this list.
bool SettingTravels(const std::string& name)
{
    return std::find(std::begin(travellingSettings), std::end(travellingSettings), name) != std::end(travellingSettings);
}

const char* KindName(EventKind kind)
{
    return kindNames[static_cast<int>(kind)];
}

std::optional<EventKind> KindOfName(const std::string& name)
{
    for (int kind = 0; kind < kindCount; ++kind)
        if (name == kindNames[kind])
            return static_cast<EventKind>(kind);
    return std::nullopt;
}

std::string ListField(const std::vector<std::string>& items)
{
    std::string field;
    for (std::size_t i = 0; i < items.size(); ++i)
        field += (i == 0 ? "" : std::string(1, listSeparator)) + EscapedText(items[i]);
    return field;
}

bool WordKey::operator==(const WordKey& other) const
{
    return entry == other.entry && idThere == other.idThere && writtenForms == other.writtenForms && readings == other.readings
        && glosses == other.glosses;
}

bool Event::operator==(const Event& other) const
{
    return id == other.id && at == other.at && kind == other.kind && word == other.word && value == other.value
        && before == other.before && target == other.target && setting == other.setting;
}

// Exactly 16 lower-case hex digits; upper case is refused, so one id has one spelling.
bool IsDeviceId(const std::string& text)
{
    if (text.size() != 16)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Target and setting stay empty for kinds that do not use them, because ParseLine refuses them
// there. Device ids are written unescaped and must already satisfy IsDeviceId for the line to be
// read back. The result ends in a line break, which has to be removed before ParseLine, as it
// would count as part of the checksum.
std::string FormatLine(const Event& event)
{
    const bool undo = event.kind == EventKind::undo;
    std::string line = std::string(version) + '\t' + event.id.device + '\t' + std::to_string(event.id.seq) + '\t'
                     + std::to_string(event.at) + '\t' + kindNames[static_cast<int>(event.kind)] + '\t'
                     + OptionalNumber(event.word.entry) + '\t' + OptionalNumber(event.word.idThere) + '\t'
                     + ListField(event.word.writtenForms) + '\t'
                     + ListField(event.word.readings) + '\t' + ListField(event.word.glosses) + '\t'
                     + std::to_string(event.value) + '\t' + OptionalNumber(event.before) + '\t'
                     + (undo ? event.target.device : std::string()) + '\t'
                     + (undo ? std::to_string(event.target.seq) : std::string()) + '\t'
                     + (event.kind == EventKind::setting ? EscapedText(event.setting) : std::string());
    return line + '\t' + Hex(Checksum(line)) + '\n';
}

std::optional<Event> ParseLine(const std::string& line)
{
    if (line.size() > maximumLineBytes)
        return std::nullopt;
    const std::size_t lastTab = line.rfind('\t');
    // The checksum covers everything before the last tab, without that tab, just as FormatLine
    // computed it. It is compared as text, so it must be in lower case and padded.
    if (lastTab == std::string::npos || line.substr(lastTab + 1) != Hex(Checksum(line.substr(0, lastTab))))
        return std::nullopt;
    const std::vector<std::string> fields = Fields(line.substr(0, lastTab));
    if (fields.size() != fieldCount - 1 || fields[0] != version || !IsDeviceId(fields[1]))
        return std::nullopt;
    Event event;
    event.id.device = fields[1];
    const std::optional<long long> seq = ParseNumber(fields[2]);
    const std::optional<long long> at = ParseNumber(fields[3]);
    const std::optional<long long> value = ParseNumber(fields[10]);
    if (!seq || *seq < 1 || !at || !value)
        return std::nullopt;
    event.id.seq = *seq;
    event.at = *at;
    event.value = *value;
    const std::optional<EventKind> kind = KindOfName(fields[4]);
    if (!kind)
        return std::nullopt;
    event.kind = *kind;
    // An empty field leaves the optional unset, while a filled one that is no number fails the
    // line; the assignment inside the condition does both.
    if (!fields[5].empty() && !(event.word.entry = ParseNumber(fields[5])))
        return std::nullopt;
    if (!fields[6].empty() && !(event.word.idThere = ParseNumber(fields[6])))
        return std::nullopt;
    std::optional<std::vector<std::string>> forms = ParseList(fields[7]);
    std::optional<std::vector<std::string>> readings = ParseList(fields[8]);
    std::optional<std::vector<std::string>> glosses = ParseList(fields[9]);
    if (!forms || !readings || !glosses)
        return std::nullopt;
    event.word.writtenForms = std::move(*forms);
    event.word.readings = std::move(*readings);
    event.word.glosses = std::move(*glosses);
    if (!fields[11].empty() && !(event.before = ParseNumber(fields[11])))
        return std::nullopt;
    // A grade is 1 to 4 and a rating one of the rating buttons' values or 0;
    // anything else cannot have come from the program.
    if (event.kind == EventKind::grade && !InRange(event.value, 1, 4))
        return std::nullopt;
    if (event.kind == EventKind::rating && !InRange(event.value, 0, 4))
        return std::nullopt;
    // An undo must name the event it takes back by a valid device id and a sequence number from 1
    // up; other kinds must leave both fields empty.
    if (event.kind == EventKind::undo) {
        const std::optional<long long> targetSeq = ParseNumber(fields[13]);
        if (!IsDeviceId(fields[12]) || !targetSeq || *targetSeq < 1)
            return std::nullopt;
        event.target = {fields[12], *targetSeq};
    } else if (!fields[12].empty() || !fields[13].empty()) {
        return std::nullopt;
    }
    // A setting names one that travels, and no word; no other event names
    // a setting.
    if (event.kind == EventKind::setting) {
        // Comparing with a default WordKey checks that both ids and all three lists are empty.
        if (!SettingTravels(fields[14]) || !(event.word == WordKey()))
            return std::nullopt;
        event.setting = fields[14];
    } else if (!fields[14].empty()) {
        return std::nullopt;
    }
    return event;
}

} // namespace synced
