// The memory model against figures worked out apart from this code: each
// row's stability, difficulty and interval were computed once from the
// published FSRS-5 formulas and default weights with a short stand-alone
// Python script (not kept; it shares no code with the program), and are
// pasted here as literals.
#include "review/Fsrs.h"

#include <gtest/gtest.h>

#include <cctype>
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
};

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
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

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
