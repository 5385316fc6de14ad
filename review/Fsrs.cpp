// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace review {

namespace {

constexpr double decay = -0.5;
// Chosen so that R(S, S) = 0.9: stability is the 90 % point of the curve.
const double factor = std::pow(0.9, 1.0 / decay) - 1.0;
// A stability below a quarter of an hour or above a hundred years means
// nothing to a learner, and an unbounded one (a run of same-day Easy grades
// multiplies it each time) would leave every grade the same maximum interval.
constexpr double minimumStability = 0.01;
constexpr double maximumStability = 36500;

double BoundStability(double stability)
{
    return std::clamp(stability, minimumStability, maximumStability);
}

double ClampDifficulty(double difficulty)
{
    return std::clamp(difficulty, 1.0, 10.0);
}

int ValidGrade(int grade)
{
    return std::clamp(grade, gradeAgain, gradeEasy);
}

} // namespace

Fsrs::Fsrs(const FsrsWeights& weights, double retention) : w(weights), desiredRetention(retention)
{
}

double Fsrs::InitialDifficulty(int grade) const
{
    return w[4] - std::exp(w[5] * (grade - 1)) + 1.0;
}

MemoryState Fsrs::First(int grade) const
{
    grade = ValidGrade(grade);
    return {BoundStability(w[grade - 1]), ClampDifficulty(InitialDifficulty(grade))};
}

double Fsrs::NextDifficulty(double difficulty, int grade) const
{
    const double change = -w[6] * (grade - 3);
    const double damped = difficulty + change * (10.0 - difficulty) / 9.0;
    return ClampDifficulty(w[7] * InitialDifficulty(gradeEasy) + (1.0 - w[7]) * damped);
}

double Fsrs::RecallStability(const MemoryState& state, double retrievability, int grade) const
{
    const double hardPenalty = grade == gradeHard ? w[15] : 1.0;
    const double easyBonus = grade == gradeEasy ? w[16] : 1.0;
    const double growth = std::exp(w[8]) * (11.0 - state.difficulty) * std::pow(state.stability, -w[9])
        * (std::exp(w[10] * (1.0 - retrievability)) - 1.0) * hardPenalty * easyBonus;
    return state.stability * (growth + 1.0);
}

double Fsrs::ForgetStability(const MemoryState& state, double retrievability) const
{
    const double after = w[11] * std::pow(state.difficulty, -w[12]) * (std::pow(state.stability + 1.0, w[13]) - 1.0)
        * std::exp(w[14] * (1.0 - retrievability));
    // Forgetting never leaves a word more stable than it was, not even after
    // the same-day review that usually follows a lapse: a same-day Good
    // multiplies the stability by e^(w17 w18), so the lapse may leave at
    // most S / e^(w17 w18), as FSRS-5 does with its short-term formula in use.
    return std::min(after, state.stability / std::exp(w[17] * w[18]));
}

double Fsrs::SameDayStability(double stability, int grade) const
{
    return stability * std::exp(w[17] * (grade - 3 + w[18]));
}

MemoryState Fsrs::Next(const MemoryState& state, int elapsedDays, int grade) const
{
    grade = ValidGrade(grade);
    double stability = 0;
    if (elapsedDays <= 0) {
        stability = SameDayStability(state.stability, grade);
    } else {
        const double retrievability = Retrievability(elapsedDays, state.stability);
        stability = grade == gradeAgain ? ForgetStability(state, retrievability)
                                        : RecallStability(state, retrievability, grade);
    }
    return {BoundStability(stability), NextDifficulty(state.difficulty, grade)};
}

double Fsrs::Retrievability(double elapsedDays, double stability) const
{
    return std::pow(1.0 + factor * elapsedDays / stability, decay);
}

int Fsrs::IntervalDays(double stability) const
{
    const double days = stability / factor * (std::pow(desiredRetention, 1.0 / decay) - 1.0);
    return static_cast<int>(std::clamp(std::round(days), 1.0, static_cast<double>(maximumIntervalDays)));
}

std::array<int, 4> Fsrs::OrderedIntervals(const std::array<double, 4>& stabilities) const
{
    // The model alone can give two grades the same whole-day interval (a new
    // word's Again and Hard both round to 1 day); a harder grade must never
    // promise as long a rest as an easier one, so each grade gets at least a
    // day more than the one before it, short of the maximum.
    std::array<int, 4> days{};
    days[0] = IntervalDays(stabilities[0]);
    for (std::size_t i = 1; i < days.size(); ++i)
        days[i] = std::min(std::max(IntervalDays(stabilities[i]), days[i - 1] + 1), maximumIntervalDays);
    return days;
}

MemoryState Fsrs::After(const std::optional<MemoryState>& before, int elapsedDays, int grade) const
{
    return before ? Next(*before, elapsedDays, grade) : First(grade);
}

std::array<int, 4> Fsrs::IntervalsAfter(const std::optional<MemoryState>& before, int elapsedDays) const
{
    std::array<double, 4> stabilities{};
    for (int grade = gradeAgain; grade <= gradeEasy; ++grade)
        stabilities[grade - 1] = After(before, elapsedDays, grade).stability;
    return OrderedIntervals(stabilities);
}

} // namespace review
