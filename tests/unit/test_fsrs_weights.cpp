// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's own FSRS-5 weights: which lists are taken, the message for
// the others, and that the scheduler then uses them.
#include "review/FsrsWeights.h"
#include "store/Schema.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TestName.h"

#include <gtest/gtest.h>

namespace {

// The published defaults, as the optimizer prints a list.
const char* const defaults =
    "[0.40255, 1.18385, 3.173, 15.69105, 7.1949, 0.5345, 1.4604, 0.0046, 1.54575, 0.1192, 1.01925, 1.9395, "
    "0.11, 0.29605, 2.2698, 0.2315, 2.9898, 0.51655, 0.6621]";

// One row of the table below. The text goes to the parser as it stands, and the name, passed
// through TestName, becomes part of the test's name, so two rows must not end up with the same
// one: GoogleTest refuses duplicates.
struct WeightsCase {
    const char* name;
    const char* text;
    const char* problem;  // nullptr: taken
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WeightsCase. Without it a failing row would be shown as the raw bytes of its pointers.
void PrintTo(const WeightsCase& c, std::ostream* out)
{
    *out << c.name;
}

class FsrsWeightsTest : public ::testing::TestWithParam<WeightsCase> {};

// Each row checks both halves of the result: a list that is taken comes with an empty problem, a
// refused one with no weights and a message.
TEST_P(FsrsWeightsTest, TakesNineteenFiniteNumbersWithinTheBoundsOnly)
{
    const WeightsCase& c = GetParam();
    const review::WeightsCheck check = review::ParseFsrsWeights(c.text);
    if (c.problem == nullptr) {
        // Streaming the problem makes an unexpected refusal say which weight or count caused it.
        EXPECT_TRUE(check.weights.has_value()) << check.problem;
        EXPECT_TRUE(check.problem.empty());
    } else {
        EXPECT_FALSE(check.weights.has_value());
        // The whole message is compared, so a change of wording, of a bound or of how a number is
        // printed in the parser has to be made in the table too.
        EXPECT_EQ(check.problem, c.problem);
    }
}

// Weights are counted from w0, so the 150 in fourth place is reported as w3. The row of lowest
// bounds shows that a bound itself is still allowed. The words nan and inf are refused as not
// being numbers, not as lying outside the bounds.
INSTANTIATE_TEST_SUITE_P(
    Table, FsrsWeightsTest,
    ::testing::Values(
        WeightsCase{"the defaults in brackets", defaults, nullptr},
        WeightsCase{"blanks and semicolons",
                    "0.4 1.2 3.1 15.7 7.19 0.53 1.46 0.0046 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 0.52; 0.66",
                    nullptr},
        WeightsCase{"every weight at its lowest bound",
                    "0.01 0.01 0.01 0.01 1 0.001 0.001 0.001 0 0 0.001 0.001 0.001 0.001 0 0 1 0 0", nullptr},
        WeightsCase{"eighteen", "0.4 1.2 3.1 15.7 7.19 0.53 1.46 0.0046 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 0.52",
                    "FSRS-5 needs 19 weights, w0 to w18; this list has 18."},
        WeightsCase{"twenty-one, as FSRS-6 prints",
                    "0.2 1.29 2.3 8.3 6.4 0.83 3.0 0.001 1.87 0.17 0.8 1.48 0.06 0.26 1.65 0.6 1.87 0.54 0.09 0.07 0.15",
                    "FSRS-5 needs 19 weights, w0 to w18; this list has 21."},
        WeightsCase{"empty", "", "FSRS-5 needs 19 weights, w0 to w18; this list has 0."},
        WeightsCase{"a word", "0.4 1.2 3.1 15.7 7.19 0.53 x 0.0046 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 0.52 0.66",
                    "Weight w6, \"x\", is not a number."},
        WeightsCase{"not a number", "0.4 1.2 3.1 15.7 7.19 0.53 1.4 nan 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 0.52 0.66",
                    "Weight w7, \"nan\", is not a number."},
        WeightsCase{"infinite", "0.4 1.2 3.1 inf 7.19 0.53 1.4 0.1 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 0.52 0.66",
                    "Weight w3, \"inf\", is not a number."},
        WeightsCase{"a first stability past 100 days",
                    "0.4 1.2 3.1 150 7.19 0.53 1.46 0.0046 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 0.52 0.66",
                    "Weight w3 is 150, outside the bounds of FSRS-5 (0.01 to 100)."},
        WeightsCase{"a negative weight",
                    "0.4 1.2 3.1 15.7 7.19 0.53 1.46 0.0046 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 -0.1 0.66",
                    "Weight w17 is -0.1, outside the bounds of FSRS-5 (0 to 2)."},
        WeightsCase{"a mean reversion past 0.75",
                    "0.4 1.2 3.1 15.7 7.19 0.53 1.46 0.8 1.55 0.12 1.02 1.94 0.11 0.3 2.27 0.23 2.99 0.52 0.66",
                    "Weight w7 is 0.8, outside the bounds of FSRS-5 (0.001 to 0.75)."}),
    [](const auto& info) { return TestName(info.param.name); });

// Gives each test a scratch database of its own, so a set stored by one test cannot reach the
// next.
class CustomWeightsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-weights-");
        // The schema is written through a separate connection, closed before db opens the same
        // path, so db finds the tables already there.
        wxSQLite3Database file;
        file.Open(path);
        CreateWordSchema(file);
        file.Close();
        db.Open(path);
    }
    void TearDown() override { RemoveScratchDatabase(path); }
    wxString path;
    WordDatabase db;
};

// SchedulerFsrs is called anew for every check, so each one sees what the store holds at that
// moment. The first stability of Good goes from 3.173 to 4.25, stays there after the refusal and
// returns to 3.173.
TEST_F(CustomWeightsStoreTest, TheSchedulerUsesAValidSetAndKeepsTheOldOneForARefusedSet)
{
    // Without a set: the defaults' first stability of Good, w2.
    EXPECT_DOUBLE_EQ(review::SchedulerFsrs(db).First(review::gradeGood).stability, 3.173);
    // The third number, w2 = 4.25, and the fifth, w4 = 7, differ from the defaults 3.173 and
    // 7.1949, so the checks below can tell which set is in use.
    const char* const own =
        "0.5, 1.5, 4.25, 16, 7, 0.6, 1.5, 0.01, 1.5, 0.1, 1, 2, 0.1, 0.3, 2.2, 0.2, 3, 0.5, 0.6";
    EXPECT_TRUE(review::WriteCustomWeights(db, own).weights.has_value());
    EXPECT_DOUBLE_EQ(review::SchedulerFsrs(db).First(review::gradeGood).stability, 4.25);
    // The initial difficulty of Again, w4 - e^(w5 * 0) + 1 = w4.
    EXPECT_DOUBLE_EQ(review::SchedulerFsrs(db).First(review::gradeAgain).difficulty, 7.0);

    // Three numbers fail the count of 19, and the refused write must leave the stored set as it
    // was.
    const review::WeightsCheck refused = review::WriteCustomWeights(db, "1 2 3");
    EXPECT_FALSE(refused.weights.has_value());
    EXPECT_DOUBLE_EQ(review::SchedulerFsrs(db).First(review::gradeGood).stability, 4.25);

    // Blank text is accepted here and brings the defaults back, although ParseFsrsWeights refuses
    // an empty list as having 0 weights.
    EXPECT_TRUE(review::WriteCustomWeights(db, "  ").weights.has_value());
    EXPECT_DOUBLE_EQ(review::SchedulerFsrs(db).First(review::gradeGood).stability, 3.173);
}

TEST_F(CustomWeightsStoreTest, ASetEditedIntoNonsenseSchedulesWithTheDefaults)
{
    // Inserting the row directly goes round the check in WriteCustomWeights, so the bad text is
    // first met on reading. ReadCustomWeights then gives no set, and the scheduler falls back to
    // w2 = 3.173.
    db.Execute("INSERT INTO setting VALUES ('review.fsrs_weights', '1, 2, oops')");
    EXPECT_FALSE(review::ReadCustomWeights(db).has_value());
    EXPECT_DOUBLE_EQ(review::SchedulerFsrs(db).First(review::gradeGood).stability, 3.173);
}

} // namespace
