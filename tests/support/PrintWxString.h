// SPDX-License-Identifier: GPL-3.0-or-later
// gtest shows a failing wxString as its text, not as a list of char codes.
#pragma once

#include <wx/string.h>

#include <ostream>

// In the global namespace, wxString's own, so that gtest finds it by
// argument-dependent lookup.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
