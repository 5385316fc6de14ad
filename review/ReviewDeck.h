// SPDX-License-Identifier: GPL-3.0-or-later
// The deck "Due for review": the words whose review has come, most overdue
// first, then words never reviewed, up to the day's limit of new words,
// taken from another deck in that deck's order.
#pragma once

#include "review/ReviewStore.h"

#include <ctime>
#include <vector>

namespace review {

constexpr int defaultNewWordsPerDay = 20;
constexpr int maximumNewWordsPerDay = 9999;
// A daily limit of reviews; 0 (the default) is none.
constexpr int noReviewLimit = 0;
constexpr int maximumReviewsPerDay = 99999;

struct ReviewCounts {
    int due = 0;         // words whose review has come, within the day's limit
    int newLeft = 0;     // new words the day's limit still allows
    int dueTomorrow = 0; // words that come due tomorrow (not those due now)
};

struct ReviewDeck {
    std::vector<WordId> ids;
    ReviewCounts counts;
    int newWords = 0; // of ids, the new ones at the end
};

// Reading never changes the file: without the feature tables every word is
// new and none is due. All throw StoreError.
std::vector<WordId> DueWords(WordDatabase& db, std::time_t now);
int DueCount(WordDatabase& db, std::time_t now);
// Words that come due on the local day after now's.
int DueTomorrow(WordDatabase& db, std::time_t now);
// Words graded for the first time today (local day of `now`). Both count
// only reviews within today, from its start to the next day's: reviews
// dated after today (the clock set back since) are not today's.
int NewWordsStartedToday(WordDatabase& db, std::time_t now);
// Reviews made today of words reviewed before today (the day's new words
// not counted).
int ReviewsDoneToday(WordDatabase& db, std::time_t now);
ReviewCounts CountReviews(WordDatabase& db, std::time_t now, int newWordsPerDay, int reviewsPerDay = noReviewLimit);

// newWordSource: the ids of the deck new words come from, in its order.
// With a limit of reviews, the most overdue words up to what it still
// allows today.
ReviewDeck BuildReviewDeck(WordDatabase& db, std::time_t now, int newWordsPerDay,
                           const std::vector<WordId>& newWordSource, int reviewsPerDay = noReviewLimit);

// Settings: "review.new_per_day", and the recall mode's "recall.hide_answer",
// under which a rating is a grade in any deck.
int NewWordsPerDay(WordDatabase& db);
void SetNewWordsPerDay(WordDatabase& db, int count);
// "review.reviews_per_day"; noReviewLimit unless set.
int ReviewsPerDay(WordDatabase& db);
void SetReviewsPerDay(WordDatabase& db, int count);
bool RecallHidesAnswer(WordDatabase& db);

} // namespace review
