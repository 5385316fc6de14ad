// SPDX-License-Identifier: GPL-3.0-or-later
// The address of the example-sentence search for one reading.
#pragma once

#include <wx/string.h>

// site is scheme and host ("https://example.org"); the reading becomes the
// value of the query key, percent-encoded as UTF-8 so that no character of
// it can end the value or add a key.
wxString ExampleSearchUrl(const wxString& site, const wxString& reading);

// RFC 3986 percent-encoding of the UTF-8 bytes of text; only unreserved
// characters stay as they are.
wxString PercentEncode(const wxString& text);
