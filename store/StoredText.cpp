// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoredText.h"

namespace {

// Decodes stored bytes in one forward pass. ASCII is copied directly, and SequenceAt checks and
// decodes anything longer. Where it finds no valid sequence, one replacement character stands for
// one byte and decoding resumes at the next, so the good text after the damage survives.
const wxUniChar replacement(0xFFFD);

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at bytes[at] (Unicode's table
// of well-formed byte sequences: no overlong forms, no surrogates, nothing
// above U+10FFFF), 0 when there is none; its code point in codePoint.
std::size_t SequenceAt(const unsigned char* bytes, std::size_t length, std::size_t at, char32_t& codePoint)
{
    const unsigned char lead = bytes[at];
    std::size_t size = 0;
    // These bounds apply to the second byte alone; some leads narrow them below.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        codePoint = lead & 0x0F;
        // After E0, a second byte under A0 would be overlong; after ED, one above 9F would give a
        // surrogate.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        codePoint = lead & 0x07;
        // After F0, a second byte under 90 would be overlong; after F4, one above 8F would pass
        // U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (at + size > length)
        return 0;
    for (std::size_t i = 1; i < size; ++i) {
        const unsigned char byte = bytes[at + i];
        if (!IsContinuation(byte) || (i == 1 && (byte < low || byte > high)))
            return 0;
        // Each byte adds six bits: E3 81 82 goes from 3 to C1 to U+3042.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return size;
}

} // namespace

wxString TextFromStoredBytes(const unsigned char* bytes, std::size_t length)
{
    if (bytes == nullptr || length == 0)
        return wxString();
    wxString text;
    text.reserve(length);
    for (std::size_t at = 0; at < length;) {
        const unsigned char byte = bytes[at];
        if (byte != 0 && byte < 0x80) {
            text += static_cast<wxChar>(byte);
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t size = byte == 0 ? 0 : SequenceAt(bytes, length, at, codePoint);
        if (size == 0) {
            text += replacement;
            // Only one byte is skipped, even when a later one broke the sequence: E3 81 41 gives
            // two replacements, then "A".
            ++at;
            continue;
        }
        text += wxUniChar(static_cast<wxUint32>(codePoint));
        at += size;
    }
    return text;
}
