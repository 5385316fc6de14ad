// Checks on raw bytes that decide how a file is read.
#pragma once

#include <string_view>

namespace dictimport {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
bool HasNonAscii(std::string_view bytes);

} // namespace dictimport
