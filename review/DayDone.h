// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a finished review round: what was done today and what comes
// next, so that the learner knows when to come back.
#pragma once

#include "store/WordDatabase.h"

#include <wx/string.h>

#include <ctime>
#include <optional>

namespace review {

struct DayDone {
    int reviewsToday = 0; // review_log rows of today's local day
    int dueTomorrow = 0;
    // The start of the next day a word comes due; none without any.
    std::optional<std::time_t> nextDue;
};

// Reading never changes the file. Throws StoreError.
DayDone ReadDayDone(WordDatabase& db, std::time_t now);
// The card page that says so, in the card page's look.
wxString DayDonePageText(const DayDone& done, std::time_t now);

} // namespace review
