// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Priority.h"

#include <algorithm>
#include <cctype>

namespace {

// "nf07" gives 7; anything else 0.
int FrequencyBand(const std::string& tag)
{
    if (tag.size() != 4 || tag.compare(0, 2, "nf") != 0 || !std::isdigit(static_cast<unsigned char>(tag[2])) ||
        !std::isdigit(static_cast<unsigned char>(tag[3])))
        return 0;
    const int band = (tag[2] - '0') * 10 + (tag[3] - '0');
    // "nf00" and "nf60" pass the digit check but are no bands; PriorityRank then gives them 49,
    // like any other tag.
    return band >= 1 && band <= 48 ? band : 0;
}

} // namespace

int PriorityRank(const std::vector<std::string>& tags)
{
    int rank = 0;
    for (const std::string& tag : tags) {
        int tagRank = FrequencyBand(tag);
        if (tagRank == 0)
            tagRank = tag == "P" ? edictPriorityRank : taggedPriorityRank;
        // 0 means no mark seen yet and must stay out of the minimum, or it would always win. "P"
        // then "nf12" gives 50, then 12.
        rank = rank == 0 ? tagRank : std::min(rank, tagRank);
    }
    return rank;
}
