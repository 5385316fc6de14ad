// SPDX-License-Identifier: GPL-3.0-or-later
// The memory model against figures worked out apart from this code: each
// row's stability, difficulty and interval come from the published FSRS-5
// formulas and default weights by tests/reference/fsrs5_reference.py, a
// stand-alone Python script that shares no code with the program (run it to
// re-derive them), and are pasted here as literals.
#include "review/Fsrs.h"

#include "tests/support/TestName.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using review::Fsrs;
using review::MemoryState;

struct Review {
    int grade;
    int elapsedDays; // since the review before; ignored for the first
};

struct ModelCase {
    const char* name;
    std::vector<Review> reviews;
    double stability;
    double difficulty;
    int intervalDays;
};

const ModelCase modelCases[] = {
    {"first Again", {{1, 0}}, 0.402550, 7.194900, 1},
    {"first Hard", {{2, 0}}, 1.183850, 6.488305, 1},
    {"first Good", {{3, 0}}, 3.173000, 5.282434, 3},
    {"first Easy", {{4, 0}}, 15.691050, 3.224502, 16},
    {"Good, Good after 3 days", {{3, 0}, {3, 3}}, 10.738926, 5.272968, 11},
    {"Good, Good after 3, Good after 8", {{3, 0}, {3, 3}, {3, 8}}, 28.578575, 5.263545, 29},
    {"Good, forgotten after 3 days", {{3, 0}, {1, 3}}, 1.055561, 6.796933, 1},
    {"Again, Good the same day", {{1, 0}, {3, 0}}, 0.566698, 7.176636, 1},
    {"Again, Again the same day", {{1, 0}, {1, 0}}, 0.201689, 8.082797, 1},
    {"Easy, Hard after 20 days", {{4, 0}, {2, 20}}, 28.393979, 4.318882, 28},
    {"Hard, Easy after 1 day", {{2, 0}, {4, 1}}, 7.944969, 5.906082, 8},
    {"Good, Good, forgotten after 30, Good after 1", {{3, 0}, {3, 3}, {1, 30}, {3, 1}}, 4.875727, 6.774164, 5},
    // A lapse long after the last review: the forgetting formula alone would
    // give more than S, so the cap S / e^(w17 w18) holds it (10.74 / 1.408),
    // and a Good the same day brings it back to S, not above (not 15.12).
    {"Good, Good, forgotten after ten years", {{3, 0}, {3, 3}, {1, 3650}}, 7.628318, 6.790568, 8},
    {"Good, Good, forgotten after ten years, Good the same day", {{3, 0}, {3, 3}, {1, 3650}, {3, 0}}, 10.738926,
     6.774164, 11},
    // Same-day grades multiply S each time; it stops at 36500 days, and at
    // 0.01 going down.
    {"Easy, nine Easy the same day", {{4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}},
     35600.333370, 1.000000, 35600},
    {"Easy, ten Easy the same day",
     {{4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}}, 36500.000000, 1.000000,
     36500},
    {"Again, ten Again the same day",
     {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, 0.010000, 9.853708, 1},
};

// gtest names a failing case by its name, not by its bytes.
void PrintTo(const ModelCase& c, std::ostream* os)
{
    *os << c.name;
}

class FsrsModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(FsrsModel, GivesThePublishedModelsFigures)
{
    const ModelCase& c = GetParam();
    const Fsrs fsrs;
    MemoryState state = fsrs.First(c.reviews.front().grade);
    for (std::size_t i = 1; i < c.reviews.size(); ++i)
        state = fsrs.Next(state, c.reviews[i].elapsedDays, c.reviews[i].grade);
    EXPECT_NEAR(state.stability, c.stability, 1e-5);
    EXPECT_NEAR(state.difficulty, c.difficulty, 1e-5);
    EXPECT_EQ(fsrs.IntervalDays(state.stability), c.intervalDays);
}

INSTANTIATE_TEST_SUITE_P(GradeSequences, FsrsModel, ::testing::ValuesIn(modelCases),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return TestName(info.param.name); });

TEST(FsrsModel, StabilityIsTheNinetyPercentPointOfTheForgettingCurve)
{
    const Fsrs fsrs;
    for (double stability : {0.5, 3.0, 42.0})
        EXPECT_NEAR(fsrs.Retrievability(stability, stability), 0.9, 1e-12);
    EXPECT_DOUBLE_EQ(fsrs.Retrievability(0, 3.0), 1.0);
}

TEST(FsrsModel, IntervalsStayBetweenOneDayAndAHundredYears)
{
    const Fsrs fsrs;
    EXPECT_EQ(fsrs.IntervalDays(0.01), 1);
    EXPECT_EQ(fsrs.IntervalDays(1e9), review::maximumIntervalDays);
    // A lower desired retention asks for a review later.
    EXPECT_GT(Fsrs(review::fsrs5DefaultWeights, 0.8).IntervalDays(10), 10);
}

// A lapse may leave at most S / e^(w17 w18), whatever the weights say
// forgetting gives: with w11 raised a hundredfold the formula alone would
// leave the word far more stable than before.
TEST(FsrsModel, ALapseLeavesAtMostTheStabilityASameDayGoodWouldRestore)
{
    review::FsrsWeights weights = review::fsrs5DefaultWeights;
    weights[11] *= 100;
    const Fsrs fsrs(weights);
    const MemoryState before{20.0, 5.0};
    const double cap = 20.0 / std::exp(weights[17] * weights[18]);
    for (int elapsed : {1, 20, 400}) {
        const MemoryState lapsed = fsrs.Next(before, elapsed, review::gradeAgain);
        EXPECT_DOUBLE_EQ(lapsed.stability, cap) << elapsed << " days";
        EXPECT_NEAR(fsrs.Next(lapsed, 0, review::gradeGood).stability, before.stability, 1e-9) << elapsed << " days";
    }
    // The same day, Again takes the short-term formula, not the cap.
    EXPECT_NEAR(fsrs.Next(before, 0, review::gradeAgain).stability,
                20.0 * std::exp(weights[17] * (-2 + weights[18])), 1e-9);
}

// Every grade after every pause, from the smallest and the largest states:
// no new stability leaves [0.01, 36500], the first ones neither, even with
// weights that ask for it.
TEST(FsrsModel, StabilityStaysWithinAQuarterHourAndAHundredYears)
{
    const Fsrs fsrs;
    for (const MemoryState& state : {MemoryState{0.01, 10.0}, MemoryState{0.01, 1.0}, MemoryState{36500, 1.0},
                                     MemoryState{36500, 10.0}, MemoryState{5.0, 5.0}})
        for (int elapsed : {0, 1, 30, 36500})
            for (int grade = review::gradeAgain; grade <= review::gradeEasy; ++grade) {
                const double stability = fsrs.Next(state, elapsed, grade).stability;
                EXPECT_GE(stability, 0.01) << state.stability << " after " << elapsed << ", grade " << grade;
                EXPECT_LE(stability, 36500.0) << state.stability << " after " << elapsed << ", grade " << grade;
            }
    review::FsrsWeights extreme = review::fsrs5DefaultWeights;
    extreme[0] = 0.0001;
    extreme[3] = 1e6;
    const Fsrs odd(extreme);
    EXPECT_DOUBLE_EQ(odd.First(review::gradeAgain).stability, 0.01);
    EXPECT_DOUBLE_EQ(odd.First(review::gradeEasy).stability, 36500.0);
}

struct OrderCase {
    const char* name;
    std::array<double, 4> stabilities; // of Again, Hard, Good, Easy
    std::array<int, 4> intervalDays;
};

// From tests/reference/fsrs5_reference.py (ORDER_CASES).
const OrderCase orderCases[] = {
    {"already in order", {2.2, 9.4, 21.6, 55.0}, {2, 9, 22, 55}},
    {"a new word's", {0.40255, 1.18385, 3.173, 15.69105}, {1, 2, 3, 16}},
    {"all under a day", {0.01, 0.2, 0.4, 0.45}, {1, 2, 3, 4}},
    {"falling", {10.0, 5.0, 3.0, 1.0}, {10, 11, 12, 13}},
    {"Hard and Good the same", {1.0, 4.0, 4.2, 30.0}, {1, 4, 5, 30}},
    {"near the maximum", {36498.0, 36499.0, 36499.4, 36499.0}, {36498, 36499, 36500, 36500}},
    {"at the maximum", {36500.0, 36500.0, 36500.0, 36500.0}, {36500, 36500, 36500, 36500}},
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FsrsOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FsrsOrder, EachGradeGetsADayMoreThanTheOneBeforeUpToTheMaximum)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(Fsrs().OrderedIntervals(c.stabilities), c.intervalDays);
}

INSTANTIATE_TEST_SUITE_P(Stabilities, FsrsOrder, ::testing::ValuesIn(orderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return TestName(info.param.name); });

TEST(FsrsModel, DifficultyStaysWithinOneToTen)
{
    const Fsrs fsrs;
    MemoryState hard = fsrs.First(1);
    MemoryState easy = fsrs.First(4);
    for (int i = 0; i < 50; ++i) {
        hard = fsrs.Next(hard, 1, 1);
        easy = fsrs.Next(easy, 1, 4);
    }
    EXPECT_LE(hard.difficulty, 10.0);
    EXPECT_GE(easy.difficulty, 1.0);
    EXPECT_GT(hard.difficulty, 9.0);
}

} // namespace
