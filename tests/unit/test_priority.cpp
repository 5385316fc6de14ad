// SPDX-License-Identifier: GPL-3.0-or-later
// The rank of table priority from a word's priority marks: the frequency
// band first, then any other tag, then EDICT's "(P)".
#include "store/Priority.h"

#include <gtest/gtest.h>

namespace {

struct RankCase {
    std::vector<std::string> tags;
    int rank;
};

TEST(PriorityRank, BestBandWinsThenOtherTagsThenP)
{
    const RankCase cases[] = {
        {{}, 0},
        {{"nf01"}, 1},
        {{"nf48"}, 48},
        {{"news1", "ichi1", "nf07"}, 7},
        {{"nf30", "nf12"}, 12},
        {{"ichi1"}, 49},
        {{"spec2", "gai1"}, 49},
        {{"P"}, 50},
        {{"P", "ichi1"}, 49},
        // Not bands: out of range or malformed, read as tags without a band.
        {{"nf00"}, 49},
        {{"nf49"}, 49},
        {{"nf1"}, 49},
    };
    for (const RankCase& c : cases) {
        std::string tags;
        for (const std::string& tag : c.tags)
            tags += tag + " ";
        EXPECT_EQ(PriorityRank(c.tags), c.rank) << tags;
    }
}

} // namespace
