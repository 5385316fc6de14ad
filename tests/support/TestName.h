// SPDX-License-Identifier: GPL-3.0-or-later
// A table case's name as gtest takes it for a parameterised test: letters
// and digits kept, everything else '_'.
#pragma once

#include <cctype>
#include <string>

inline std::string TestName(const char* text)
{
    std::string name;
    for (const char* p = text; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}
