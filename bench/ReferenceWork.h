// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed piece of plain CPU work, timed beside the benchmarks: this machine
// is shared, and its speed can change by half within minutes. The time of
// this work tells how fast the machine was while the others ran.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Sorts a million pseudo-random numbers, the same ones every time; returns
// one of them so that the work cannot be optimised away.
inline std::uint32_t ReferenceWork()
{
    std::mt19937 numbers(12345);
    std::vector<std::uint32_t> values(1000000);
    for (std::uint32_t& value : values)
        value = numbers();
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
