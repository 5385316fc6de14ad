// Position arithmetic of a deck. Positions are 0-based; a deck that has
// shrunk since it was counted may leave the position past its end, and the
// arithmetic deliberately keeps counting there rather than clamping.
#pragma once

int NextPosition(int position, int deckSize);
int PreviousPosition(int position, int deckSize);
// The saved position itself, except that one equal to the deck size gives 0.
int SavedStartPosition(int savedPosition, int deckSize);
