// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/DeckPosition.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

enum class Move { next, previous, savedStart };

const char* NameOf(Move move)
{
    switch (move) {
    case Move::next:
        return "next";
    case Move::previous:
        return "previous";
    case Move::savedStart:
        return "saved start";
    }
    return "?";
}

int Apply(Move move, int position, int deckSize)
{
    switch (move) {
    case Move::next:
        return NextPosition(position, deckSize);
    case Move::previous:
        return PreviousPosition(position, deckSize);
    case Move::savedStart:
        return SavedStartPosition(position, deckSize);
    }
    return 0;
}

struct MoveCase {
    Move move;
    int position;  // for savedStart: the saved value
    int deckSize;
    int expected;
};

const MoveCase moveCases[] = {
    // Wrap-around in a deck of 3, both ways, and the steps in between.
    {Move::next, 0, 3, 1},
    {Move::next, 1, 3, 2},
    {Move::next, 2, 3, 0},
    {Move::previous, 2, 3, 1},
    {Move::previous, 1, 3, 0},
    {Move::previous, 0, 3, 2},
    // A deck of 1 stays where it is.
    {Move::next, 0, 1, 0},
    {Move::previous, 0, 1, 0},
    // A freshly built deck starts at -1, so the first step shows position 0.
    {Move::next, -1, 3, 0},
    {Move::next, -1, 1, 0},
    // An empty deck never wraps forward: 0, 1, 2, 3 ... and below 0 backward.
    {Move::next, -1, 0, 0},
    {Move::next, 0, 0, 1},
    {Move::next, 1, 0, 2},
    {Move::next, 2, 0, 3},
    {Move::previous, 0, 0, -1},
    {Move::previous, -1, 0, -2},
    // A deck counted at 10 that has shrunk still wraps at 10, not earlier.
    {Move::next, 8, 10, 9},
    {Move::next, 9, 10, 0},
    // Past the end (a saved position beyond a smaller deck): next counts on
    // without wrapping, previous counts down back into the deck.
    {Move::next, 12, 10, 13},
    {Move::next, 13, 10, 14},
    {Move::previous, 12, 10, 11},
    {Move::previous, 10, 10, 9},
    // The saved position itself where the deck has it, else the first card.
    {Move::savedStart, 5, 10, 5},
    {Move::savedStart, 0, 10, 0},
    {Move::savedStart, 9, 10, 9},
    {Move::savedStart, 10, 10, 0},
    {Move::savedStart, 12, 10, 0},
    {Move::savedStart, 0, 1, 0},
    {Move::savedStart, 1, 1, 0},
    {Move::savedStart, 0, 0, 0},
    {Move::savedStart, 1, 0, 0},
    {Move::savedStart, -3, 10, 0},
    // Extremes that a damaged saved position can bring: no overflow.
    {Move::next, INT_MAX, 10, 0},
    {Move::previous, INT_MIN, 10, 9},
    {Move::previous, INT_MIN, 0, -1},
    {Move::savedStart, INT_MAX, 10, 0},
    {Move::savedStart, INT_MIN, 10, 0},
    {Move::savedStart, INT_MIN, 0, 0},
};

TEST(DeckPosition, MoveTable)
{
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.move) << " from " << c.position << " in a deck of " << c.deckSize);
        EXPECT_EQ(Apply(c.move, c.position, c.deckSize), c.expected);
    }
}

TEST(DeckPosition, PreviousUndoesNextInsideTheDeck)
{
    for (int deckSize = 1; deckSize <= 5; ++deckSize) {
        for (int position = 0; position < deckSize; ++position) {
            SCOPED_TRACE(testing::Message() << "position " << position << " in a deck of " << deckSize);
            const int next = NextPosition(position, deckSize);
            EXPECT_GE(next, 0);
            EXPECT_LT(next, deckSize);
            EXPECT_EQ(PreviousPosition(next, deckSize), position);
            EXPECT_EQ(NextPosition(PreviousPosition(position, deckSize), deckSize), position);
        }
    }
}

} // namespace
