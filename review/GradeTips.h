// SPDX-License-Identifier: GPL-3.0-or-later
// The rating buttons' tool-tips while a rating is a grade: the grade and the
// interval it would give the word on display, e.g. "3 Good: 4 days".
#pragma once

#include "review/ReviewStore.h"

#include <wx/string.h>

#include <array>
#include <optional>

namespace review {

// "Again", "Hard", "Good", "Easy" for the grades 1 to 4.
wxString GradeName(int grade);
std::array<wxString, 4> GradeTipTexts(const std::array<int, 4>& intervalDays);
// For the word on display (none: as for a new word). Throws StoreError.
std::array<wxString, 4> GradeTips(WordDatabase& db, std::optional<WordId> word, std::time_t now,
                                  const Fsrs& fsrs = Fsrs());

} // namespace review
