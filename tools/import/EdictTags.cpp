#include "tools/import/EdictTags.h"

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

// Notes about the headword or its priority, not about the meaning: a card
// shows the glosses, where these would only confuse.
const NameSet& DroppedNames()
{
    static const NameSet names = {"P", "ateji", "gikun", "iK", "ik", "io", "oK", "ok", "rK",
                                  "rk", "sK", "sk"};
    return names;
}

// Usage (misc), field and dialect entities. They qualify the meaning, and
// the word tables have no other place for them, so they stay in the gloss.
const NameSet& QualifierNames()
{
    static const NameSet names = {
        // usage
        "X", "abbr", "arch", "char", "chn", "col", "company", "creat", "dated", "dei", "derog",
        "doc", "euph", "ev", "fam", "fem", "fict", "form", "given", "group", "hist", "hon",
        "hum", "id", "joc", "leg", "m-sl", "male", "myth", "net-sl", "obj", "obs", "obsc",
        "on-mim", "organization", "oth", "person", "place", "poet", "pol", "product",
        "proverb", "quote", "rare", "relig", "sens", "serv", "ship", "sl", "station",
        "surname", "uk", "unclass", "vulg", "work", "yoji",
        // field
        "agric", "anat", "archeol", "archit", "art", "astron", "audvid", "aviat", "baseb",
        "biochem", "biol", "bot", "boxing", "Buddh", "bus", "cards", "chem", "chmyth",
        "Christn", "civeng", "cloth", "comp", "cryst", "dent", "ecol", "econ", "elec",
        "electr", "embryo", "engr", "ent", "figskt", "film", "finc", "fish", "food", "gardn",
        "genet", "geogr", "geol", "geom", "go", "golf", "gramm", "grmyth", "hanaf", "horse",
        "internet", "jpmyth", "kabuki", "law", "ling", "logic", "MA", "mahj", "manga", "math",
        "mech", "med", "met", "mil", "min", "mining", "motor", "music", "noh", "ornith",
        "paleo", "pathol", "pharm", "phil", "photo", "physics", "physiol", "politics",
        "print", "prowres", "psy", "psyanal", "psych", "rail", "rommyth", "Shinto", "shogi",
        "ski", "sports", "stat", "stockm", "sumo", "surg", "telec", "tradem", "tv", "vet",
        "vidg", "zool",
        // dialect
        "bra:", "hob:", "ksb:", "ktb:", "kyb:", "kyu:", "nab:", "osb:", "rkb:", "thb:",
        "tsb:", "tsug:"};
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
    if (IsSenseNumber(name) || DroppedNames().count(name))
        return TagKind::dropped;
    if (QualifierNames().count(name))
        return TagKind::qualifier;
    return TagKind::notATag;
}

} // namespace dictimport
