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

// Retention over several periods ending today, in one pass over the log.
template <std::size_t N>
std::array<Retention, N> RetentionOver(WordDatabase& db, std::time_t now, const std::array<int, N>& periods)
{
    std::array<Retention, N> figures{};
    for (std::size_t i = 0; i < N; ++i)
        figures[i].days = periods[i];
    if (!HasReviews(db))
        return figures;
    const long long today = LocalDay(now);
    const long long end = Start(today + 1);
    const int longest = *std::max_element(periods.begin(), periods.end());
    // One sum for the reviews and one for the recalled of each period; the
    // WHERE clause bounds the pass to the longest.
    wxString sql = "SELECT ";
    SqlParams params = {end, Start(today - longest + 1)};
    for (std::size_t i = 0; i < N; ++i) {
        params.push_back(Start(today - periods[i] + 1));
        const wxString from = wxString::Format("?%d", static_cast<int>(params.size()));
        sql += wxString::Format("%stotal(reviewed_at >= %s), total(reviewed_at >= %s AND grade > %d)",
                                i == 0 ? "" : ", ", from, from, gradeAgain);
    }
    sql += " FROM review_log WHERE reviewed_at < ?1 AND reviewed_at >= ?2 AND elapsed_days >= 1";
    db.ForEachRow(sql, params, [&figures](const SqlRow& row) {
        for (std::size_t i = 0; i < N; ++i) {
            figures[i].reviews = static_cast<int>(row.Double(static_cast<int>(2 * i)));
            figures[i].recalled = static_cast<int>(row.Double(static_cast<int>(2 * i + 1)));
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
    db.ForEachRow("SELECT due, count(*) FROM memory_state WHERE due < ?1 GROUP BY due", {starts.back()},
                  [&](const SqlRow& row) {
                      const int index = DayIndex(starts, row.Int64(0));
                      if (index >= 0)
                          forecast[static_cast<std::size_t>(index)] += row.Int(1);
                  });
    return forecast;
}

ReviewCalendar ReadReviewCalendar(WordDatabase& db, std::time_t now)
{
    ReviewCalendar calendar{};
    if (!HasReviews(db))
        return calendar;
    const std::vector<long long> starts = DayStarts(LocalDay(now) - calendarDays + 1, calendarDays);
    db.ForEachRow("SELECT reviewed_at FROM review_log WHERE reviewed_at >= ?1 AND reviewed_at < ?2",
                  {starts.front(), starts.back()}, [&](const SqlRow& row) {
                      const int index = DayIndex(starts, row.Int64(0));
                      if (index >= 0)
                          ++calendar[static_cast<std::size_t>(index)];
                  });
    return calendar;
}

Retention ReadRetention(WordDatabase& db, std::time_t now, int days)
{
    return RetentionOver(db, now, std::array<int, 1>{days})[0];
}

WordsByState CountWordsByState(WordDatabase& db, const Fsrs& fsrs)
{
    WordsByState words;
    int listed = 0;
    db.ForEachRow("SELECT count(*) FROM main", {}, [&listed](const SqlRow& row) { listed = row.Int(0); });
    if (HasReviews(db)) {
        // The last grade through the log's index by word and time; the
        // higher id decides between two reviews of the same second.
        db.ForEachRow("SELECT m.stability, (SELECT l.grade FROM review_log AS l WHERE l.main_id = m.main_id "
                      "ORDER BY l.reviewed_at DESC, l.id DESC LIMIT 1) "
                      "FROM memory_state AS m JOIN main ON main.id = m.main_id",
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
    figures.calendar = ReadReviewCalendar(db, now);
    figures.retention = RetentionOver(db, now, retentionPeriods);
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
                      entry.memory = history.empty()
                          ? fsrs.First(entry.grade)
                          : fsrs.Next(history.back().memory, entry.elapsedDays, entry.grade);
                      entry.intervalDays = fsrs.IntervalDays(entry.memory.stability);
                      history.push_back(entry);
                  });
    return history;
}

} // namespace review
