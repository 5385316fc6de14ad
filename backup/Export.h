// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's progress in open files: the ratings, view counts and
// deletions as a TSV of words (docs/export.md), which vokabo-import
// --keep-progress reads as OLD; and the review log in the columns the open
// FSRS optimizer reads.
#pragma once

#include "store/WordDatabase.h"

#include <ostream>

namespace backup {

// The first line of the review log.
extern const char* const reviewLogCsvHeader;

struct ExportCounts {
    long long words = 0;      // rows of rated or viewed words
    long long deletions = 0;  // rows of deleted words
    long long reviews = 0;    // rows of the review log
};

// One row per word rated or viewed (by id) and one per deleted word, in
// the columns of store/ProgressTsv.h: its entry number, written forms,
// readings, rating, views, the time it was deleted (empty for a live word)
// and its glosses, after the header line. Throws StoreError.
ExportCounts ExportProgressTsv(WordDatabase& db, std::ostream& out);

// One row per review, in the order made: card_id (the word's id),
// review_time (milliseconds since 1970, UTC), review_rating (1 to 4),
// review_state (0 new: the word's first review; 2 review: a later day;
// 1 learning: the same day again; 3 relearning: the same day after an Again
// of a word that had been reviewed on an earlier day), review_duration
// (empty: the program does not time reviews). Throws StoreError.
ExportCounts ExportReviewLogCsv(WordDatabase& db, std::ostream& out);

// The review states of the log's columns (the optimizer's numbers).
enum class ReviewState { newCard = 0, learning = 1, review = 2, relearning = 3 };

} // namespace backup
