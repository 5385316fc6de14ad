// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Clock.h"

namespace {

// Keeps one clock for the whole program, which can be swapped, and converts between times and
// numbered local days. Both conversions carry year, month and day across between local time and
// UTC, because UTC days last exactly 86400 seconds while local ones may not.
constexpr long long secondsPerDay = 24 * 60 * 60;

std::shared_ptr<const Clock>& ClockInUse()
{
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

const Clock& ProgramClock()
{
    return *ClockInUse();
}

void SetProgramClock(std::shared_ptr<const Clock> clock)
{
    // A reference got from ProgramClock earlier may not outlive this call, since the old clock
    // goes with its last owner.
    ClockInUse() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

long long LocalDay(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    // The local date read as a UTC midnight counts whole days from 1970.
    std::tm date{};
    date.tm_year = local.tm_year;
    date.tm_mon = local.tm_mon;
    date.tm_mday = local.tm_mday;
    const long long utcMidnight = static_cast<long long>(timegm(&date));
    // 1969-12-31 is -86400, and (86400 + 86399) / 86400 is 1, so it becomes day -1.
    return utcMidnight >= 0 ? utcMidnight / secondsPerDay : -((-utcMidnight + secondsPerDay - 1) / secondsPerDay);
}

std::time_t StartOfLocalDay(long long day)
{
    const std::time_t utcMidnight = static_cast<std::time_t>(day * secondsPerDay);
    std::tm date{};
    gmtime_r(&utcMidnight, &date);
    std::tm local{};
    local.tm_year = date.tm_year;
    local.tm_mon = date.tm_mon;
    local.tm_mday = date.tm_mday;
    // -1 lets mktime work out whether daylight saving holds on that date; a fixed 0 could miss
    // midnight by an hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

