// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/Statistics.h"

#include "store/WordId.h"

#include <algorithm>
#include <limits>

namespace review {

namespace {

bool HasReviews(WordDatabase& db)
{
    return db.HasTable("memory_state") && db.HasTable("review_log");
}

long long Start(long long day)
{
    return static_cast<long long>(StartOfLocalDay(day));
}

// The starts of the local days first to first + count, so that day first + i
// is [starts[i], starts[i + 1]). Days are not all 86,400 seconds long
// (daylight saving), so each start comes from the clock's own reckoning.
std::vector<long long> DayStarts(long long first, int count)
{
    std::vector<long long> starts;
    starts.reserve(static_cast<std::size_t>(count) + 1);
    for (long long day = first; day <= first + count; ++day)
        starts.push_back(Start(day));
    return starts;
}

// The index of the day in `starts` that holds time, or -1 outside them all.
int DayIndex(const std::vector<long long>& starts, long long time)
{
    if (time < starts.front() || time >= starts.back())
        return -1;
    const auto after = std::upper_bound(starts.begin(), starts.end(), time);
    return static_cast<int>(after - starts.begin()) - 1;
}

// The statements below name the grades as the index lists them, so that
// each count is a few seeks and a walk along the index.
const wxString gradeList = wxString::Format("(%d, %d, %d, %d)", gradeAgain, gradeHard, gradeGood, gradeEasy);

// Whether the file has the log's index by grade and time (features.sql). A
// file whose feature tables were made before it lacks it, and reading must
// not add it; the figures are then read in one pass over the log instead.
bool HasIndexByGrade(WordDatabase& db)
{
    bool found = false;
    db.ForEachRow("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'review_log_by_grade'", {},
                  [&found](const SqlRow&) { found = true; });
    return found;
}

// What the calendar and the retention figures read from the log.
struct LogFigures {
    ReviewCalendar calendar{};
    std::vector<Retention> retention;
};

LogFigures ReadLogFigures(WordDatabase& db, std::time_t now, const std::vector<int>& periods)
{
    LogFigures figures;
    for (int days : periods)
        figures.retention.push_back(Retention{days});
    if (!HasReviews(db))
        return figures;
    const long long today = LocalDay(now);
    const long long end = Start(today + 1);
    const std::vector<long long> calendarStarts = DayStarts(today - calendarDays + 1, calendarDays);
    std::vector<long long> periodStarts;
    for (int days : periods)
        periodStarts.push_back(Start(today - days + 1));

    if (HasIndexByGrade(db)) {
        // A count per day, each a range of the index for every grade: the
        // work grows with the year's reviews, not with the whole log.
        const wxString perDay = "SELECT count(*) FROM review_log WHERE grade IN " + gradeList
            + " AND reviewed_at >= ?1 AND reviewed_at < ?2";
        for (int i = 0; i < calendarDays; ++i) {
            db.ForEachRow(perDay, {calendarStarts[static_cast<std::size_t>(i)], calendarStarts[static_cast<std::size_t>(i) + 1]},
                          [&](const SqlRow& row) { figures.calendar[static_cast<std::size_t>(i)] = row.Int(0); });
        }
        // Grouped by grade in the index's own order, without a sort.
        const wxString perGrade = "SELECT grade, count(*) FROM review_log WHERE grade IN " + gradeList
            + " AND reviewed_at >= ?1 AND reviewed_at < ?2 AND elapsed_days >= 1 GROUP BY grade";
        for (std::size_t p = 0; p < periods.size(); ++p) {
            Retention& retention = figures.retention[p];
            db.ForEachRow(perGrade, {periodStarts[p], end}, [&retention](const SqlRow& row) {
                retention.reviews += row.Int(1);
                if (row.Int(0) != gradeAgain)
                    retention.recalled += row.Int(1);
            });
        }
        return figures;
    }

    // One pass from the earliest day any figure counts.
    long long from = calendarStarts.front();
    for (long long start : periodStarts)
        from = std::min(from, start);
    db.ForEachRow("SELECT reviewed_at, grade, elapsed_days FROM review_log WHERE grade IN " + gradeList
                      + " AND reviewed_at >= ?1 AND reviewed_at < ?2",
                  {from, end}, [&](const SqlRow& row) {
                      const long long at = row.Int64(0);
                      const int index = DayIndex(calendarStarts, at);
                      if (index >= 0)
                          ++figures.calendar[static_cast<std::size_t>(index)];
                      if (row.Double(2) < 1)
                          return;
                      const bool recalled = row.Int(1) != gradeAgain;
                      for (std::size_t p = 0; p < periods.size(); ++p) {
                          if (at >= periodStarts[p]) {
                              ++figures.retention[p].reviews;
                              figures.retention[p].recalled += recalled ? 1 : 0;
                          }
                      }
                  });
    return figures;
}

} // namespace

std::optional<double> Retention::Share() const
{
    if (reviews == 0)
        return std::nullopt;
    return static_cast<double>(recalled) / reviews;
}

Forecast ReadForecast(WordDatabase& db, std::time_t now)
{
    Forecast forecast{};
    if (!HasReviews(db))
        return forecast;
    const long long today = LocalDay(now);
    // Today's bucket reaches back to the first second: overdue words count today.
    std::vector<long long> starts = DayStarts(today, forecastDays);
    starts.front() = std::numeric_limits<long long>::min();
    // The index by due makes the grouping a walk along it, one row per due day.
    // A row the scheduler cannot use is no state (review/ReviewStore.h): not counted.
    db.ForEachRow(wxString("SELECT due, count(*) FROM memory_state WHERE due < ?1 AND ") + possibleStateCondition
                      + " GROUP BY due",
                  {starts.back()},
                  [&](const SqlRow& row) {
                      const int index = DayIndex(starts, row.Int64(0));
                      if (index >= 0)
                          forecast[static_cast<std::size_t>(index)] += row.Int(1);
                  });
    return forecast;
}

ReviewCalendar ReadReviewCalendar(WordDatabase& db, std::time_t now)
{
    return ReadLogFigures(db, now, {}).calendar;
}

Retention ReadRetention(WordDatabase& db, std::time_t now, int days)
{
    return ReadLogFigures(db, now, {days}).retention.front();
}

WordsByState CountWordsByState(WordDatabase& db, const Fsrs& fsrs)
{
    WordsByState words;
    int listed = 0;
    db.ForEachRow("SELECT count(*) FROM main", {}, [&listed](const SqlRow& row) { listed = row.Int(0); });
    if (HasReviews(db)) {
        // The grade that left the state: the log row at the state's last
        // review, one seek in the log's index by word and time (the higher
        // id decides between two reviews of the same second).
        // A row the scheduler cannot use leaves the word new (review/ReviewStore.h).
        db.ForEachRow("SELECT m.stability, (SELECT l.grade FROM review_log AS l WHERE l.main_id = m.main_id "
                      "AND l.reviewed_at = m.last_review ORDER BY l.id DESC LIMIT 1) "
                      "FROM memory_state AS m JOIN main ON main.id = m.main_id WHERE "
                          + wxString(possibleStateCondition),
                      {}, [&](const SqlRow& row) {
                          if (row.Int(1) == gradeAgain)
                              ++words.learning;
                          else if (fsrs.IntervalDays(row.Double(0)) < matureIntervalDays)
                              ++words.young;
                          else
                              ++words.mature;
                      });
    }
    words.newWords = listed - words.learning - words.young - words.mature;
    return words;
}

Statistics ReadStatistics(WordDatabase& db, std::time_t now, const Fsrs& fsrs)
{
    Statistics figures;
    figures.today = LocalDay(now);
    figures.forecast = ReadForecast(db, now);
    const LogFigures log =
        ReadLogFigures(db, now, std::vector<int>(retentionPeriods.begin(), retentionPeriods.end()));
    figures.calendar = log.calendar;
    std::copy(log.retention.begin(), log.retention.end(), figures.retention.begin());
    figures.words = CountWordsByState(db, fsrs);
    return figures;
}

std::vector<HistoryEntry> ReadWordHistory(WordDatabase& db, WordId word, const Fsrs& fsrs)
{
    std::vector<HistoryEntry> history;
    if (!db.HasTable("review_log"))
        return history;
    db.ForEachRow("SELECT reviewed_at, grade, elapsed_days FROM review_log WHERE main_id = ?1 "
                  "ORDER BY reviewed_at, id",
                  {static_cast<long long>(SignedWordId(word))}, [&](const SqlRow& row) {
                      HistoryEntry entry;
                      entry.reviewedAt = static_cast<std::time_t>(row.Int64(0));
                      entry.day = LocalDay(entry.reviewedAt);
                      entry.grade = row.Int(1);
                      entry.elapsedDays = static_cast<int>(row.Double(2));
                      // The model as RecordGrade ran it: the first grade starts
                      // the state, each later one moves it on.
                      const std::optional<MemoryState> before =
                          history.empty() ? std::nullopt : std::optional<MemoryState>(history.back().memory);
                      entry.memory = fsrs.After(before, entry.elapsedDays, entry.grade);
                      entry.intervalDays =
                          fsrs.IntervalsAfter(before, entry.elapsedDays)[std::clamp(entry.grade, 1, 4) - 1];
                      history.push_back(entry);
                  });
    return history;
}

} // namespace review
