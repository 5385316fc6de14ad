// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps a word id in unsigned 32 bits (Deck::WordId,
// review::WordId); the file holds ids as signed integers, and an id read
// from a negative one comes back as a large unsigned value. Bound or written
// without its sign, such an id would name no row.
#pragma once

#include <cstdint>

inline std::int32_t SignedWordId(std::uint32_t wordId)
{
    return static_cast<std::int32_t>(wordId);
}
