// SPDX-License-Identifier: GPL-3.0-or-later
// Which kind of deck a study session holds. The session keeps it; the
// window's faces read it to show what belongs to that deck (the review
// counts, the search results' label) and the study rules to decide what a
// rating is.
#pragma once

enum class StudyMode {
    none,          // no deck chosen yet
    categoryDeck,  // a part-of-speech deck, optionally of one rating
    reviewDeck,    // "Due for review", made by the scheduler
    searchResults, // the words a search found
};
