// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/DayDone.h"

#include "review/ReviewDeck.h"
#include "store/Clock.h"

#include <wx/datetime.h>

namespace review {

DayDone ReadDayDone(WordDatabase& db, std::time_t now)
{
    DayDone done;
    if (!db.HasTable("memory_state") || !db.HasTable("review_log"))
        return done;
    const long long today = LocalDay(now);
    db.ForEachRow("SELECT count(*) FROM review_log WHERE reviewed_at >= ?1 AND reviewed_at < ?2",
                  {static_cast<long long>(StartOfLocalDay(today)), static_cast<long long>(StartOfLocalDay(today + 1))},
                  [&done](const SqlRow& row) { done.reviewsToday = row.Int(0); });
    done.dueTomorrow = DueTomorrow(db, now);
    db.ForEachRow(wxString("SELECT min(due) FROM memory_state WHERE due > ?1 AND ") + possibleStateCondition,
                  {static_cast<long long>(now)},
                  [&done](const SqlRow& row) {
                      if (!row.IsNull(0))
                          done.nextDue = static_cast<std::time_t>(row.Int64(0));
                  });
    return done;
}

namespace {

wxString WhenText(std::time_t due, std::time_t now)
{
    const long long days = LocalDay(due) - LocalDay(now);
    if (days <= 1)
        return "tomorrow";
    return wxString::Format("in %lld days, on %s", days, wxDateTime(due).FormatISODate());
}

} // namespace

wxString DayDonePageText(const DayDone& done, std::time_t now)
{
    wxString page = "<html><body bgcolor=\"#f3f3f3\"><p align=\"center\"><font size=\"5\"><br>"
                    "Done for today!</font><br><br>";
    page += wxString::Format(done.reviewsToday == 1 ? "%d review today." : "%d reviews today.", done.reviewsToday);
    page += "<br>";
    page += wxString::Format(done.dueTomorrow == 1 ? "%d word due tomorrow." : "%d words due tomorrow.",
                             done.dueTomorrow);
    if (done.nextDue)
        page += "<br>The next review is due " + WhenText(*done.nextDue, now) + ".";
    page += "<br><br><font color=\"#6D7B8D\">Choose another deck to go on, or come back later.</font></p></body></html>";
    return page;
}

} // namespace review
