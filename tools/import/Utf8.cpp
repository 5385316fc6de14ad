// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/Utf8.h"

#include <algorithm>

namespace dictimport {

// Checks, decodes and encodes UTF-8 without any state. IsValidUtf8 walks the bytes by sequence:
// the lead byte sets the length and the range allowed for the second byte, which is where overlong
// forms, surrogates and values past U+10FFFF show. DecodeUtf8 does not repeat these checks, so
// text should pass IsValidUtf8 first. EncodeUtf8 reverses it for valid text.
bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // C0 and C1 are left out because they could only spell ASCII in two bytes: C1 BF would be
        // U+007F.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0, a second byte below A0 would spell a value that fits two bytes: E0 9F BF
            // is U+07FF. After ED, one above 9F starts the surrogates: ED A0 80 is U+D800.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 90 80 80 is U+10000, the first value that needs four bytes, and F4 8F BF BF is
            // U+10FFFF, the last one allowed.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The length is tested first, so a sequence cut off at the end is refused before p[1] is
        // read.
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += length;
    }
    return true;
}

bool HasNonAscii(std::string_view bytes)
{
    // char may be signed, and then bytes from 0x80 up would compare as negative without the cast.
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Continuation bytes have length 1 here, and a sequence running past the end is taken byte
        // by byte, so nothing beyond the text is read.
        if (length == 1 || i + length > text.size()) {
            decoded += static_cast<char32_t>(lead);
            ++i;
            continue;
        }
        // The shift leaves the lead's payload bits. For E3 81 82 the mask is 0F, giving 3; the
        // next bytes make it 0xC1 and then 0x3042.
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        decoded += code;
        i += length;
    }
    return decoded;
}

// Does not check its input. A stray byte that DecodeUtf8 passed through as its own value does not
// come back as it was: A9 becomes C2 A9.
std::string EncodeUtf8(std::u32string_view text)
{
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char32_t code : text) {
        if (code < 0x80) {
            encoded += static_cast<char>(code);
        } else if (code < 0x800) {
            encoded += static_cast<char>(0xC0 | (code >> 6));
            encoded += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            encoded += static_cast<char>(0xE0 | (code >> 12));
            encoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            encoded += static_cast<char>(0xF0 | (code >> 18));
            encoded += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            encoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return encoded;
}

} // namespace dictimport
