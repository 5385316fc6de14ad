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

// The card's height in pixels at the main window's own size, which the
// card's text sizes were made for.
constexpr int layoutCardHeight = 380;
// The zoom level scaled by the card's height: a taller card (a larger or
// full-screen window) gets larger type in proportion, up to 2.5 times; a
// card at or below the layout's height keeps the level as it is, so that
// the learner's own zoom is what the default window shows.
int ZoomForCardHeight(int percent, int cardHeight);

// Reading never changes the file (a file without the setting reads as
// normal); writing gives an older file the feature tables. Throw StoreError.
int Read(WordDatabase& db);
void Write(WordDatabase& db, int percent);

} // namespace cardzoom
