// SPDX-License-Identifier: GPL-3.0-or-later
// The memory model that schedules reviews: FSRS-5 (Free Spaced Repetition
// Scheduler, version 5) with its published default weights and a desired
// retention of 0.9. Plain arithmetic: no clock, no database.
//
// A word's memory state is its stability S (days until the chance of
// recalling it falls to 90 %) and its difficulty D (1 to 10). A grade G is
// 1 Again, 2 Hard, 3 Good, 4 Easy; t is the number of whole days since the
// last review.
//
//   retrievability   R(t, S) = (1 + F t / S)^C,  C = -0.5, F = 0.9^(1/C) - 1 = 19/81
//   interval         I(r, S) = S / F (r^(1/C) - 1), which is S for r = 0.9
//   first review     S0(G) = w[G-1];  D0(G) = w4 - e^(w5 (G - 1)) + 1
//   difficulty       D' = D - w6 (G - 3) (10 - D) / 9   (linear damping)
//                    D'' = w7 D0(4) + (1 - w7) D'       (mean reversion)
//   recalled (G > 1) S' = S (e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) h b + 1),
//                    h = w15 for Hard, b = w16 for Easy, else 1
//   forgotten (G=1)  S' = w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)),
//                    at most S / e^(w17 w18)
//   same day (t = 0) S' = S e^(w17 (G - 3 + w18))
//
// Difficulty is clamped to [1, 10] and every stability, the first one too,
// kept within [0.01, 36500] days. The stability update uses the difficulty
// from before the review; a review on the same day as the last one takes the
// short-term formula and still updates the difficulty, as FSRS-5 does for
// every review. Because the short-term formula is in use, a lapse (G = 1,
// t > 0) leaves at most S / e^(w17 w18), as FSRS-5 has it then: a Good the
// same day multiplies by e^(w17 w18), so a lapse and a same-day Good never end
// above the stability before the lapse.
//
// The four intervals one review offers are I(r, S') of each grade's new
// stability at the desired retention r, rounded to whole days within [1, 36500], and then put in order:
// Hard at least Again + 1, Good at least Hard + 1, Easy at least Good + 1,
// except that none exceeds 36500, so grades may be equal at that maximum. A
// grade schedules the word in the interval its button offers.
#pragma once

#include <array>
#include <optional>

namespace review {

// The grades, as the rating buttons 1 to 4 give them.
constexpr int gradeAgain = 1;
constexpr int gradeHard = 2;
constexpr int gradeGood = 3;
constexpr int gradeEasy = 4;

using FsrsWeights = std::array<double, 19>;

// FSRS-5's default weights w0 to w18, as the open-spaced-repetition project
// publishes them.
constexpr FsrsWeights fsrs5DefaultWeights = {
    0.40255, 1.18385, 3.173,  15.69105, 7.1949, 0.5345,  1.4604, 0.0046,  1.54575, 0.1192,
    1.01925, 1.9395,  0.11,   0.29605,  2.2698, 0.2315,  2.9898, 0.51655, 0.6621};

constexpr double defaultDesiredRetention = 0.9;
// A hundred years: longer intervals mean nothing to a learner.
constexpr int maximumIntervalDays = 36500;

struct MemoryState {
    double stability = 0;
    double difficulty = 0;
};

class Fsrs {
public:
    explicit Fsrs(const FsrsWeights& weights = fsrs5DefaultWeights,
                  double desiredRetention = defaultDesiredRetention);

    // The state after the first review of a word.
    MemoryState First(int grade) const;
    // The state after a later review, elapsedDays whole days after the last
    // one (0: the same day).
    MemoryState Next(const MemoryState& state, int elapsedDays, int grade) const;

    // The chance of recall elapsedDays after a review.
    double Retrievability(double elapsedDays, double stability) const;
    // Whole days until the chance of recall falls to the desired retention:
    // at least 1, at most maximumIntervalDays.
    int IntervalDays(double stability) const;
    // The intervals of the grades Again to Easy from the new stabilities they
    // give, in the order above: each longer than the one before, up to
    // maximumIntervalDays.
    std::array<int, 4> OrderedIntervals(const std::array<double, 4>& stabilities) const;
    // The state a grade gives after `before` (none: a word's first review),
    // elapsedDays later; and the four ordered intervals a review then
    // offers, of which each grade schedules its own.
    MemoryState After(const std::optional<MemoryState>& before, int elapsedDays, int grade) const;
    std::array<int, 4> IntervalsAfter(const std::optional<MemoryState>& before, int elapsedDays) const;

private:
    double InitialDifficulty(int grade) const;
    double NextDifficulty(double difficulty, int grade) const;
    double RecallStability(const MemoryState& state, double retrievability, int grade) const;
    double ForgetStability(const MemoryState& state, double retrievability) const;
    double SameDayStability(double stability, int grade) const;

    FsrsWeights w;
    double desiredRetention;
};

} // namespace review
