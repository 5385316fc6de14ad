// SPDX-License-Identifier: GPL-3.0-or-later
// Romanisation of a kana reading into HTML text: lower-case romaji, with
// long vowels as numeric character references for letters with a macron.
#pragma once

#include "kana/KanaTable.h"

wxString ToRomaji(const wxString& reading, const KanaTable& table);
