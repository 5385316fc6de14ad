// SPDX-License-Identifier: GPL-3.0-or-later
// How common a word is, from the priority marks of its dictionary: the one
// rule that the importer and the sample database share, and that the
// frequency order of the decks reads back from table priority.
#pragma once

#include <string>
#include <vector>

// The rank of table priority for a word's marks, as the dictionary gives
// them: "nf01" to "nf48" (JMdict's frequency bands) give 1 to 48, the best
// band winning; any other JMdict tag ("news1", "ichi2", "spec1", "gai1")
// without a band gives 49; EDICT's "P" alone gives 50. 0: no mark, no row.
int PriorityRank(const std::vector<std::string>& tags);

// A JMdict tag without a band, and EDICT's mark: the two ranks after the bands.
constexpr int taggedPriorityRank = 49;
constexpr int edictPriorityRank = 50;
