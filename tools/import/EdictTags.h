// The parenthesised tags that open an EDICT sense, sorted by what the
// importer does with them. The names are JMdict's entity names, which EDICT
// writes without '&' and ';'.
#pragma once

#include <string_view>

namespace dictimport {

enum class TagKind {
    notATag,       // ordinary text in parentheses, "(one's)": part of the gloss
    partOfSpeech,  // "n", "v5k-s": goes to the category table
    dropped,       // sense numbers, "P", notes on the headword ("ik", "ateji")
    qualifier,     // usage, field and dialect ("uk", "comp", "ksb:"): kept in the gloss
};

TagKind ClassifyTag(std::string_view name);

} // namespace dictimport
