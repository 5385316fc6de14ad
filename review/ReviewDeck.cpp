// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/ReviewDeck.h"

#include "store/FeatureSettings.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace review {

namespace {

bool HasReviews(WordDatabase& db)
{
    return db.HasTable("memory_state") && db.HasTable("review_log");
}

int CountOf(WordDatabase& db, const wxString& sql, const SqlParams& params)
{
    int count = 0;
    db.ForEachRow(sql, params, [&count](const SqlRow& row) { count = row.Int(0); });
    return count;
}

// The words under review and those of them due, from one pass over
// memory_state, for the deck build that needs both: two statements cost
// twice, the due words' through the index and each row. A word whose state
// is impossible counts as new (review/ReviewStore.h).
struct ReviewedAndDue {
    // Sorted as unsigned ids (negative ids last, unlike SQL's order), so that
    // a binary search finds a word: cheaper to build than a hash set of tens
    // of thousands of ids.
    std::vector<WordId> reviewed;
    std::vector<WordId> due; // as DueWords orders them: most overdue first, ties by id
};

ReviewedAndDue ReadReviewedAndDue(WordDatabase& db, std::time_t now)
{
    ReviewedAndDue words;
    if (!HasReviews(db))
        return words;
    std::vector<std::pair<long long, long long>> due; // (due, signed id), as SQL orders them
    db.ForEachRow(wxString("SELECT main_id, due FROM memory_state WHERE ") + possibleStateCondition, {},
                  [&](const SqlRow& row) {
                      const long long id = row.Int64(0);
                      words.reviewed.push_back(static_cast<WordId>(id));
                      if (row.Int64(1) <= static_cast<long long>(now))
                          due.emplace_back(row.Int64(1), id);
                  });
    std::sort(words.reviewed.begin(), words.reviewed.end());
    std::sort(due.begin(), due.end());
    words.due.reserve(due.size());
    for (const auto& entry : due)
        words.due.push_back(static_cast<WordId>(entry.second));
    return words;
}

} // namespace

std::vector<WordId> DueWords(WordDatabase& db, std::time_t now)
{
    std::vector<WordId> ids;
    if (!HasReviews(db))
        return ids;
    db.ForEachRow(wxString("SELECT main_id FROM memory_state WHERE due <= ?1 AND ") + possibleStateCondition
                      + " ORDER BY due, main_id",
                  {static_cast<long long>(now)},
                  [&ids](const SqlRow& row) { ids.push_back(static_cast<WordId>(row.Int64(0))); });
    return ids;
}

int DueCount(WordDatabase& db, std::time_t now)
{
    if (!HasReviews(db))
        return 0;
    return CountOf(db, wxString("SELECT count(*) FROM memory_state WHERE due <= ?1 AND ") + possibleStateCondition,
                   {static_cast<long long>(now)});
}

int DueTomorrow(WordDatabase& db, std::time_t now)
{
    if (!HasReviews(db))
        return 0;
    // A word is due from the start of its day: due on tomorrow's start.
    return CountOf(db,
                   wxString("SELECT count(*) FROM memory_state WHERE due > ?1 AND due <= ?2 AND ")
                       + possibleStateCondition,
                   {static_cast<long long>(now), static_cast<long long>(StartOfLocalDay(LocalDay(now) + 1))});
}

namespace {

// The local day of now as [start, start of the next day), the range of
// reviewed_at a day's counts read: reviews dated after it (a clock set back)
// are another day's.
SqlParams DayOf(std::time_t now)
{
    const long long today = LocalDay(now);
    return {static_cast<long long>(StartOfLocalDay(today)), static_cast<long long>(StartOfLocalDay(today + 1))};
}

} // namespace

int NewWordsStartedToday(WordDatabase& db, std::time_t now)
{
    if (!HasReviews(db))
        return 0;
    // A word started today has a review today and none before; both tell
    // through the log's index by word and time. Its last review is at least
    // its review today, whichever order the clock gave the grades.
    return CountOf(db,
                   "SELECT count(*) FROM memory_state AS m WHERE m.last_review >= ?1 AND EXISTS "
                   "(SELECT 1 FROM review_log AS t WHERE t.main_id = m.main_id AND t.reviewed_at >= ?1 "
                   "AND t.reviewed_at < ?2) AND NOT EXISTS "
                   "(SELECT 1 FROM review_log AS l WHERE l.main_id = m.main_id AND l.reviewed_at < ?1)",
                   DayOf(now));
}

int ReviewsDoneToday(WordDatabase& db, std::time_t now)
{
    if (!HasReviews(db))
        return 0;
    return CountOf(db,
                   "SELECT count(*) FROM review_log AS l WHERE l.reviewed_at >= ?1 AND l.reviewed_at < ?2 AND EXISTS "
                   "(SELECT 1 FROM review_log AS e WHERE e.main_id = l.main_id AND e.reviewed_at < ?1)",
                   DayOf(now));
}

namespace {

// How many due words the day's limit still lets in; none when there is no
// limit.
std::optional<int> ReviewsLeftToday(WordDatabase& db, std::time_t now, int reviewsPerDay)
{
    if (reviewsPerDay <= noReviewLimit)
        return std::nullopt;
    return std::max(0, reviewsPerDay - ReviewsDoneToday(db, now));
}

} // namespace

ReviewCounts CountReviews(WordDatabase& db, std::time_t now, int newWordsPerDay, int reviewsPerDay)
{
    int due = DueCount(db, now);
    if (const std::optional<int> left = ReviewsLeftToday(db, now, reviewsPerDay))
        due = std::min(due, *left);
    return {due, std::max(0, newWordsPerDay - NewWordsStartedToday(db, now)), DueTomorrow(db, now)};
}

ReviewDeck BuildReviewDeck(WordDatabase& db, std::time_t now, int newWordsPerDay,
                           const std::vector<WordId>& newWordSource, int reviewsPerDay)
{
    ReviewDeck deck;
    ReviewedAndDue read = ReadReviewedAndDue(db, now);
    deck.ids = std::move(read.due);
    if (const std::optional<int> left = ReviewsLeftToday(db, now, reviewsPerDay))
        deck.ids.resize(std::min(deck.ids.size(), static_cast<std::size_t>(*left)));
    deck.counts.due = static_cast<int>(deck.ids.size());
    deck.counts.newLeft = std::max(0, newWordsPerDay - NewWordsStartedToday(db, now));

    const std::vector<WordId>& reviewed = read.reviewed;
    std::unordered_set<WordId> taken;
    for (WordId id : newWordSource) {
        if (deck.newWords >= deck.counts.newLeft)
            break;
        // A deck may hold a word twice (two identical category rows).
        if (!std::binary_search(reviewed.begin(), reviewed.end(), id) && taken.insert(id).second) {
            deck.ids.push_back(id);
            ++deck.newWords;
        }
    }
    return deck;
}

int NewWordsPerDay(WordDatabase& db)
{
    const long long count = ReadIntSetting(db, "review.new_per_day", defaultNewWordsPerDay);
    return static_cast<int>(std::clamp<long long>(count, 0, maximumNewWordsPerDay));
}

void SetNewWordsPerDay(WordDatabase& db, int count)
{
    WriteIntSetting(db, "review.new_per_day", std::clamp(count, 0, maximumNewWordsPerDay));
}

int ReviewsPerDay(WordDatabase& db)
{
    const long long count = ReadIntSetting(db, "review.reviews_per_day", noReviewLimit);
    return static_cast<int>(std::clamp<long long>(count, noReviewLimit, maximumReviewsPerDay));
}

void SetReviewsPerDay(WordDatabase& db, int count)
{
    WriteIntSetting(db, "review.reviews_per_day", std::clamp(count, noReviewLimit, maximumReviewsPerDay));
}

bool RecallHidesAnswer(WordDatabase& db)
{
    return ReadIntSetting(db, "recall.hide_answer", 0) != 0;
}

} // namespace review
