// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the installed fonts can show a card: some font must have the
// kana and the kanji, or GTK draws a box for each. Debian installs none by
// default; the package recommends one, and the program says once when
// there is none (faces/FontCheckFace.h).
#pragma once

#include <fontconfig/fontconfig.h>

// The characters a font must have, one of each kind: hiragana, katakana
// (with the iteration mark ヾ, which fonts that add only the basic
// syllabaries miss) and a kanji.
extern const FcChar32 japaneseSample[4];

// Whether one font of the configuration (the current one: nullptr) has all
// of japaneseSample.
bool FontsCoverJapanese(FcConfig* config = nullptr);
