// SPDX-License-Identifier: GPL-3.0-or-later
// The time the program writes into the word database and schedules by: the
// system clock, unless a test sets the time it wants; and days as the learner
// lives them.
#pragma once

#include <ctime>
#include <memory>

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t Now() const = 0;
};

class SystemClock : public Clock {
public:
    std::time_t Now() const override { return std::time(nullptr); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(std::time_t now) : now(now) {}
    std::time_t Now() const override { return now; }
    void Set(std::time_t time) { now = time; }
    void AdvanceDays(int days) { now += static_cast<std::time_t>(days) * 24 * 60 * 60; }

private:
    std::time_t now;
};

// The clock the program schedules by: the system clock, unless a test has
// put its own in place (nullptr puts the system clock back).
const Clock& ProgramClock();
void SetProgramClock(std::shared_ptr<const Clock> clock);

// Days as the learner lives them: calendar days in the local time zone, so
// that a word due "tomorrow" is due from midnight on, whatever the hour it
// was reviewed at. Numbered from 1970-01-01.
long long LocalDay(std::time_t time);
// The first second of a local day (midnight, or the first hour the clocks
// show on a day that starts with a daylight-saving change).
std::time_t StartOfLocalDay(long long day);

