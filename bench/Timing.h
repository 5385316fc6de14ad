// SPDX-License-Identifier: GPL-3.0-or-later
// Timing a benchmark's work in milliseconds on the steady clock. Inline,
// since not every bench target builds a source file of bench/.
#pragma once

#include <chrono>
#include <functional>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline double TimeMs(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return Ms(Clock::now() - start);
}

} // namespace benchtiming
