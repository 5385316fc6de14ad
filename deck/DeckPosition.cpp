// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/DeckPosition.h"

#include <climits>

int NextPosition(int position, int deckSize)
{
    // A saved position comes from the database and may be anything; stepping
    // past the largest int wraps to the start instead of overflowing.
    if (position == INT_MAX)
        return 0;
    const int next = position + 1;
    return next == deckSize ? 0 : next;
}

int PreviousPosition(int position, int deckSize)
{
    if (position == INT_MIN)
        return deckSize - 1;
    return position == 0 ? deckSize - 1 : position - 1;
}

int SavedStartPosition(int savedPosition, int deckSize)
{
    // A position outside the deck (it has shrunk since the quit, or the file
    // holds a stray value) would show no card: the first card stands in.
    return savedPosition >= 0 && savedPosition < deckSize ? savedPosition : 0;
}
