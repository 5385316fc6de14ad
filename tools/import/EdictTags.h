// SPDX-License-Identifier: GPL-3.0-or-later
// The parenthesised tags that open an EDICT sense, sorted by what the
// importer does with them. The names are JMdict's entity names, which EDICT
// writes without '&' and ';'.
#pragma once

#include <string_view>

namespace dictimport {

enum class TagKind {
    notATag,       // ordinary text in parentheses, "(one's)": part of the gloss
    partOfSpeech,  // "n", "v5k-s": goes to the category table
    common,        // "P": the word is common (table priority)
    dropped,       // sense numbers, notes on the headword ("ik", "ateji")
    note,          // usage, field and dialect ("uk", "comp", "ksb:"): a note before the gloss
};

TagKind ClassifyTag(std::string_view name);

} // namespace dictimport
