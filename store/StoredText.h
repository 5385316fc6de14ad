// SPDX-License-Identifier: GPL-3.0-or-later
// Text as the file stores it, decoded leniently: a file damaged or written
// by another program may hold bytes that are no UTF-8, or a NUL inside a
// text. What decodes is kept, and each byte that does not (and each NUL)
// becomes U+FFFD, so that one bad byte never blanks a whole card.
#pragma once

#include <wx/string.h>

#include <cstddef>

wxString TextFromStoredBytes(const unsigned char* bytes, std::size_t length);
