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
    // Moving back one and then forward as a step does would overflow for the
    // smallest int; the result is the same without the detour.
    return savedPosition == deckSize ? 0 : savedPosition;
}
