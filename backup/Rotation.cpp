// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/Rotation.h"

#include <algorithm>
#include <functional>

namespace backup {
namespace {

constexpr long secondsPerDay = 86400;

long long DayNumber(std::time_t when, long utcOffsetSeconds)
{
    const long long local = static_cast<long long>(when) + utcOffsetSeconds;
    // Rounded down, so that the seconds before 1970 get the day before.
    return local >= 0 ? local / secondsPerDay : (local - secondsPerDay + 1) / secondsPerDay;
}

} // namespace

std::set<std::time_t> BackupsToKeep(const std::vector<std::time_t>& taken, std::time_t now, const RotationRule& rule,
                                    long utcOffsetSeconds)
{
    std::vector<std::time_t> newestFirst = taken;
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
    newestFirst.erase(std::unique(newestFirst.begin(), newestFirst.end()), newestFirst.end());

    std::set<std::time_t> kept;
    for (std::size_t i = 0; i < newestFirst.size() && static_cast<int>(i) < rule.last; ++i)
        kept.insert(newestFirst[i]);

    const long long today = DayNumber(now, utcOffsetSeconds);
    // The newest backup of each span of days [first, last] counted back from
    // today: spans of one day for the daily ones, of seven for the weekly.
    const auto keepNewestOfSpans = [&](int spans, int daysPerSpan) {
        for (int span = 0; span < spans; ++span) {
            const long long last = today - static_cast<long long>(span) * daysPerSpan;
            const long long first = last - daysPerSpan + 1;
            for (const std::time_t when : newestFirst) {
                const long long day = DayNumber(when, utcOffsetSeconds);
                if (when <= now && day >= first && day <= last) {
                    kept.insert(when);
                    break;
                }
            }
        }
    };
    keepNewestOfSpans(rule.days, 1);
    keepNewestOfSpans(rule.weeks, 7);
    return kept;
}

long LocalUtcOffset(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return local.tm_gmtoff;
}

} // namespace backup
