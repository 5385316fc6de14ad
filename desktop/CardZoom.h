// SPDX-License-Identifier: GPL-3.0-or-later
// The card's text size: a zoom level in percent, stepped like a web
// browser's, kept across starts in the setting "card.zoom".
#pragma once

#include "store/WordDatabase.h"

namespace cardzoom {

constexpr int normal = 100;
extern const char* const settingName;

// The next level up or down; the ends of the range stay where they are.
int Larger(int percent);
int Smaller(int percent);
// The nearest level to any stored number, so that a hand-edited or
// foreign value cannot make the card unreadable.
int Nearest(int percent);

// The base font size of the card's page at a level, from the size of the
// desktop's normal font; never below a size that still shows as text.
int FontSize(int basePointSize, int percent);

// Reading never changes the file (a file without the setting reads as
// normal); writing gives an older file the feature tables. Throw StoreError.
int Read(WordDatabase& db);
void Write(WordDatabase& db, int percent);

} // namespace cardzoom
