// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/EdictTags.h"

#include "tools/import/TagNotes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>

namespace dictimport {
namespace {

using NameSet = std::unordered_set<std::string_view>;

// JMdict's part-of-speech entities, with the older names that EDICT files
// of earlier years still carry (v5, v5z, adj, cop-da, iv).
const NameSet& PartOfSpeechNames()
{
    static const NameSet names = {
        "adj", "adj-f", "adj-i", "adj-ix", "adj-kari", "adj-ku", "adj-na", "adj-nari", "adj-no",
        "adj-pn", "adj-shiku", "adj-t", "adv", "adv-n", "adv-to", "aux", "aux-adj", "aux-v",
        "conj", "cop", "cop-da", "ctr", "exp", "int", "iv", "n", "n-adv", "n-pr", "n-pref",
        "n-suf", "n-t", "num", "pn", "pref", "prt", "suf", "unc", "v-unspec", "v1", "v1-s",
        "v2a-s", "v2b-k", "v2b-s", "v2d-k", "v2d-s", "v2g-k", "v2g-s", "v2h-k", "v2h-s",
        "v2k-k", "v2k-s", "v2m-k", "v2m-s", "v2n-s", "v2r-k", "v2r-s", "v2s-s", "v2t-k",
        "v2t-s", "v2w-s", "v2y-k", "v2y-s", "v2z-s", "v4b", "v4g", "v4h", "v4k", "v4m", "v4n",
        "v4r", "v4s", "v4t", "v5", "v5aru", "v5b", "v5g", "v5k", "v5k-s", "v5m", "v5n", "v5r",
        "v5r-i", "v5s", "v5t", "v5u", "v5u-s", "v5uru", "v5z", "vi", "vk", "vn", "vr", "vs",
        "vs-c", "vs-i", "vs-s", "vt", "vz"};
    return names;
}

// Notes about the headword, not about the meaning: a card shows the
// glosses, where these would only confuse.
const NameSet& DroppedNames()
{
    static const NameSet names = {"ateji", "gikun", "iK", "ik", "io", "oK", "ok", "rK", "rk", "sK", "sk"};
    return names;
}

bool IsSenseNumber(std::string_view name)
{
    return !name.empty() && name.size() <= 3 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

TagKind ClassifyTag(std::string_view name)
{
    if (PartOfSpeechNames().count(name))
        return TagKind::partOfSpeech;
    if (name == "P")
        return TagKind::common;
    if (IsSenseNumber(name) || DroppedNames().count(name))
        return TagKind::dropped;
    if (FindTagNote(name))
        return TagKind::note;
    return TagKind::notATag;
}

} // namespace dictimport
