// SPDX-License-Identifier: GPL-3.0-or-later
// Checks on raw bytes that decide how a file is read.
#pragma once

#include <string>
#include <string_view>

namespace dictimport {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
bool HasNonAscii(std::string_view bytes);

// Code points of UTF-8 text that the readers have checked already; a byte
// that starts no sequence counts as one code point of its own value.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace dictimport
