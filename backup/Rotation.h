// SPDX-License-Identifier: GPL-3.0-or-later
// Which backups to keep: the newest few, the newest of each recent day and
// the newest of each recent week. A pure rule over the backups' times, so
// that a test can give it a table of times.
#pragma once

#include <ctime>
#include <set>
#include <vector>

namespace backup {

struct RotationRule {
    int last = 10;  // the newest backups, whatever their day
    int days = 7;   // the newest backup of each of the last days, today included
    int weeks = 4;  // the newest backup of each of the last seven-day spans
};

// The times (seconds since 1970) among `taken` to keep at `now`; the others
// may go. Days are calendar days at `utcOffsetSeconds` from UTC (the local
// time zone's offset at `now`), weeks the seven-day spans ending with today.
// A backup from after `now` (a clock set back) counts for `last` only.
std::set<std::time_t> BackupsToKeep(const std::vector<std::time_t>& taken, std::time_t now, const RotationRule& rule,
                                    long utcOffsetSeconds = 0);

// The local time zone's offset from UTC at `when`, for BackupsToKeep.
long LocalUtcOffset(std::time_t when);

} // namespace backup
