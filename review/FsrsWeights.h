// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's own FSRS-5 weights (for example those the open optimizer
// fitted on the exported review log), kept in the setting
// "review.fsrs_weights" as 19 numbers; the scheduler uses them instead of
// the defaults. A set is taken only when it is 19 finite numbers within the
// bounds the open-spaced-repetition project's optimizer keeps each weight
// in.
#pragma once

#include "review/Fsrs.h"
#include "store/WordDatabase.h"

#include <optional>
#include <utility>

namespace review {

extern const char* const fsrsWeightsSetting;

// The optimizer's bounds of w0 to w18, lowest and highest.
extern const std::array<std::pair<double, double>, 19> fsrs5WeightBounds;

struct WeightsCheck {
    std::optional<FsrsWeights> weights;
    wxString problem;  // why the text was refused, as the learner reads it
};

// Reads 19 numbers separated by commas, blanks or semicolons (brackets
// around them, as the optimizer prints its list, are allowed).
WeightsCheck ParseFsrsWeights(const wxString& text);
// The weights as the setting keeps them.
wxString FsrsWeightsText(const FsrsWeights& weights);

// The memory model to schedule with: the learner's weights when the setting
// holds a valid set, the defaults otherwise. Throws StoreError.
Fsrs SchedulerFsrs(WordDatabase& db);
std::optional<FsrsWeights> ReadCustomWeights(WordDatabase& db);
// Keeps a valid set (and returns no problem) or refuses it, keeping what
// was there; empty text goes back to the defaults. Throws StoreError.
WeightsCheck WriteCustomWeights(WordDatabase& db, const wxString& text);

} // namespace review
