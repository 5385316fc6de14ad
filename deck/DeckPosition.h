// SPDX-License-Identifier: GPL-3.0-or-later
// Position arithmetic of a deck. Positions are 0-based; a deck that has
// shrunk since it was counted may leave the position past its end, and the
// arithmetic deliberately keeps counting there rather than clamping.
#pragma once

int NextPosition(int position, int deckSize);
int PreviousPosition(int position, int deckSize);
// The saved position itself where the deck has it, else the first card.
int SavedStartPosition(int savedPosition, int deckSize);
