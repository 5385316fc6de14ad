// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/CategoryMap.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace dictimport {
namespace {

const std::unordered_set<std::string_view>& DeckCodes()
{
    static const std::unordered_set<std::string_view> codes = {
        "&adj-f;", "&adj-i;", "&adj-na;", "&adj-no;", "&adj-pn;", "&adj-t;", "&adv-to;", "&adv;",   "&aux;",
        "&aux-v;", "&aux-adj;", "&conj;", "&ctr;",    "&exp;",    "&int;",   "&n;",      "&n-adv;", "&n-suf;",
        "&n-pref;", "&n-t;",  "&num;",    "&pn;",     "&pref;",   "&prt;",   "&suf;",    "&v1;",    "&v2a-s;",
        "&v4h;",   "&v4r;",   "&v5;",     "&v5aru;",  "&v5b;",    "&v5g;",   "&v5k;",    "&v5k-s;", "&v5m;",
        "&v5n;",   "&v5r;",   "&v5r-i;",  "&v5s;",    "&v5t;",    "&v5u;",   "&v5u-s;",  "&v5uru;", "&v5z;",
        "&vz;",    "&vi;",    "&vk;",     "&vn;",     "&vr;",     "&vs;",    "&vs-s;",   "&vs-i;",  "&vt;"};
    return codes;
}

// The documented table (docs/importer.md): JMdict's codes outside the 54,
// and the older names that EDICT files still carry.
const std::unordered_map<std::string_view, std::string_view>& NearestCodes()
{
    static const std::unordered_map<std::string_view, std::string_view> nearest = {
        // Adjectives: "ix" is the class of いい/よい; "ku", "shiku" and
        // "kari" are the classical inflections of the same adjectives, and
        // "nari" the classical form of the na-adjective.
        {"&adj-ix;", "&adj-i;"}, {"&adj-ku;", "&adj-i;"}, {"&adj-shiku;", "&adj-i;"}, {"&adj-kari;", "&adj-i;"},
        {"&adj;", "&adj-i;"}, {"&adj-nari;", "&adj-na;"},
        {"&adv-n;", "&n-adv;"}, {"&n-pr;", "&n;"},
        // The copula だ/です counts as an auxiliary verb (jodoushi) in the
        // grammar taught in Japanese schools.
        {"&cop;", "&aux-v;"}, {"&cop-da;", "&aux-v;"},
        {"&v1-s;", "&v1;"}, {"&vs-c;", "&vs;"}, {"&iv;", "&v5;"}, {"&v-unspec;", "&v5;"},
        // Nidan verbs (upper "-k" and lower "-s") became the ichidan verbs
        // of the modern language.
        {"&v2b-k;", "&v1;"}, {"&v2b-s;", "&v1;"}, {"&v2d-k;", "&v1;"}, {"&v2d-s;", "&v1;"},
        {"&v2g-k;", "&v1;"}, {"&v2g-s;", "&v1;"}, {"&v2h-k;", "&v1;"}, {"&v2h-s;", "&v1;"},
        {"&v2k-k;", "&v1;"}, {"&v2k-s;", "&v1;"}, {"&v2m-k;", "&v1;"}, {"&v2m-s;", "&v1;"},
        {"&v2n-s;", "&v1;"}, {"&v2r-k;", "&v1;"}, {"&v2r-s;", "&v1;"}, {"&v2s-s;", "&v1;"},
        {"&v2t-k;", "&v1;"}, {"&v2t-s;", "&v1;"}, {"&v2w-s;", "&v1;"}, {"&v2y-k;", "&v1;"},
        {"&v2y-s;", "&v1;"}, {"&v2z-s;", "&v1;"},
        // Yondan verbs inflect as the godan verbs of the same ending do
        // (the modern language adds only the volitional in -ou); "hu/fu" and
        // "ru" have decks of their own.
        {"&v4b;", "&v5b;"}, {"&v4g;", "&v5g;"}, {"&v4k;", "&v5k;"}, {"&v4m;", "&v5m;"}, {"&v4n;", "&v5n;"},
        {"&v4s;", "&v5s;"}, {"&v4t;", "&v5t;"},
    };
    return nearest;
}

void AddOnce(std::vector<std::string>& list, std::string_view item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.emplace_back(item);
}

} // namespace

bool IsDeckCode(std::string_view code)
{
    return DeckCodes().count(code) != 0;
}

std::string NearestDeckCode(std::string_view code)
{
    const auto found = NearestCodes().find(code);
    return found == NearestCodes().end() ? std::string() : std::string(found->second);
}

WordCodes MapWordCodes(const std::vector<std::string>& codes)
{
    WordCodes result;
    for (const std::string& code : codes) {
        if (IsDeckCode(code)) {
            AddOnce(result.deckCodes, code);
            continue;
        }
        std::string nearest = NearestDeckCode(code);
        if (!nearest.empty())
            AddOnce(result.deckCodes, nearest);
        result.mapped.emplace_back(code, std::move(nearest));
    }
    if (result.deckCodes.empty()) {
        result.deckCodes.emplace_back("&n;");
        for (auto& [original, deckCode] : result.mapped)
            deckCode = "&n;";
    }
    return result;
}

} // namespace dictimport
