// SPDX-License-Identifier: GPL-3.0-or-later
// A phase of an import after the words and the kanji tables are final: each
// word's hardest kanji kept in the new file (word_kanji_level,
// kanji/KanjiLimit.h), so that the program's first "Kanji up to" deck reads
// one table instead of every written form.
#pragma once

#include <string>

namespace dictimport {

// Throws ImportError.
void BuildWordKanjiInto(const std::string& path);

} // namespace dictimport
