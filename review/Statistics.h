// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the statistics window, read from the review log and the
// memory states (review_log and memory_state, store/features.sql). Days are
// local calendar days (LocalDay in store/Clock.h), "today" the local day of
// `now`.
//
// Reading never changes the file: a file without the feature tables has no
// reviews, and every word of its word list is new. All functions throw
// StoreError.
#pragma once

#include "review/Fsrs.h"
#include "review/ReviewStore.h"

#include <array>
#include <ctime>
#include <optional>
#include <vector>

namespace review {

constexpr int forecastDays = 30;
constexpr int calendarDays = 365;
// The interval from which a word counts as mature, where the open FSRS tools
// draw the line.
constexpr int matureIntervalDays = 21;

// Reviews due on each of the next forecastDays days: [0] is today and holds
// the overdue words too, [i] the words due from the start of today + i. A
// word is due from the start of the local day in memory_state.due. Every
// memory state counts, as in the review deck's due count, so that [0] is
// what that deck shows today; a row the scheduler cannot use is no state
// (review/ReviewStore.h) and counts in neither.
using Forecast = std::array<int, forecastDays>;

// Reviews made on each of the last calendarDays days, by the local day of
// their review time: [calendarDays - 1] is today, [0] calendarDays - 1 days
// before it. Reviews after the end of today (a clock set back) are left out.
using ReviewCalendar = std::array<int, calendarDays>;

// True retention over the last `days` local days (today and the days - 1
// before it): of the reviews made at least one local day after the word's
// review before, the share graded Hard, Good or Easy rather than Again.
// "At least one day" is review_log.elapsed_days >= 1: the whole local days
// the store counted, when it logged the review, since the word's review
// before (0 on the same day and for a word's first review). Same-day
// reviews and first reviews test short-term memory, so they are left out,
// as the FSRS tools leave them out of true retention.
struct Retention {
    int days = 0;
    int reviews = 0;  // the reviews the share is based on
    int recalled = 0; // of them, graded Hard, Good or Easy
    // None when no review counts.
    std::optional<double> Share() const;
};
constexpr std::array<int, 3> retentionPeriods = {7, 30, 365};

// The words of the word list (table main) by the state of their memory.
// A word's interval is the whole days its last review scheduled,
// Fsrs::IntervalDays of its stability (memory_state.due is the start of the
// day that many days after the day of the last review).
//   new:      no memory state: never graded;
//   learning: its last review was graded Again, so its next review is a
//             relearning step rather than a recall interval. (An interval
//             under a day would count too, but this scheduler never gives
//             one: Fsrs::IntervalDays is at least 1.)
//   young:    otherwise, an interval under matureIntervalDays;
//   mature:   otherwise, an interval of matureIntervalDays or more.
// Each word of main is in exactly one (a word whose row the scheduler cannot
// use is new); memory states of words no longer in main (deleted words keep
// theirs) are not counted.
struct WordsByState {
    int newWords = 0;
    int learning = 0;
    int young = 0;
    int mature = 0;
    int Total() const { return newWords + learning + young + mature; }
};

struct Statistics {
    long long today = 0; // the local day of `now`
    Forecast forecast{};
    ReviewCalendar calendar{};
    std::array<Retention, retentionPeriods.size()> retention{};
    WordsByState words;
};

Forecast ReadForecast(WordDatabase& db, std::time_t now);
ReviewCalendar ReadReviewCalendar(WordDatabase& db, std::time_t now);
Retention ReadRetention(WordDatabase& db, std::time_t now, int days);
WordsByState CountWordsByState(WordDatabase& db, const Fsrs& fsrs = Fsrs());
// All the window shows at once.
Statistics ReadStatistics(WordDatabase& db, std::time_t now, const Fsrs& fsrs = Fsrs());

// One review of a word, with the memory state it left. review_log keeps
// only the grade and the elapsed days, so the state is recomputed by
// replaying the word's grades in time order through the model, with the
// elapsed days the log holds (the same as RecordGrade gave the model).
struct HistoryEntry {
    std::time_t reviewedAt = 0;
    long long day = 0; // the local day of reviewedAt
    int grade = 0;
    int elapsedDays = 0;  // as logged: whole local days since the review before
    int intervalDays = 0; // the interval scheduled after it
    MemoryState memory;   // stability and difficulty after it
};

// The word's reviews, oldest first (two at the same second in the order
// they were logged); empty for a word never graded.
std::vector<HistoryEntry> ReadWordHistory(WordDatabase& db, WordId word, const Fsrs& fsrs = Fsrs());

} // namespace review
