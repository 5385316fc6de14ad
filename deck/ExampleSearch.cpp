// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/ExampleSearch.h"

// Percent-encodes a reading byte by byte and appends it to a site's fixed search address as the
// last value, so nothing has to follow it.
wxString PercentEncode(const wxString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    wxString encoded;
    encoded.reserve(utf8.length() * 3);
    for (size_t i = 0; i < utf8.length(); ++i) {
        // Where char is signed, a byte from 0x80 up would be negative without this cast, and the
        // shift below would index outside hex.
        const unsigned char byte = static_cast<unsigned char>(utf8.data()[i]);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            encoded += wxUniChar(byte);
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return encoded;
}

wxString ExampleSearchUrl(const wxString& site, const wxString& reading)
{
    return site + "/eng/sentences/search?from=jpn&to=eng&query=" + PercentEncode(reading);
}
