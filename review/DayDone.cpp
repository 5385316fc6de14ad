// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/DayDone.h"

#include "review/ReviewDeck.h"
#include "store/Clock.h"

#include <wx/datetime.h>
#include <wx/translation.h>

namespace review {

// Gathers the figures for a finished review round from the database, then turns them into an HTML
// page. ReadDayDone fills a DayDone, and DayDonePageText words it, leaving the sentence about the
// next review to WhenText. Both take now from the caller; passing the same value keeps the counts
// and the day distance in step.
DayDone ReadDayDone(WordDatabase& db, std::time_t now)
{
    DayDone done;
    // A file without these tables has no reviews to count, so the zeros and the empty nextDue
    // stand, and no query names a missing table.
    if (!db.HasTable("memory_state") || !db.HasTable("review_log"))
        return done;
    const long long today = LocalDay(now);
    // The range includes today's first second and excludes tomorrow's, so a review at midnight
    // counts once. Taking both ends from StartOfLocalDay keeps a day of 23 or 25 hours whole.
    db.ForEachRow("SELECT count(*) FROM review_log WHERE reviewed_at >= ?1 AND reviewed_at < ?2",
                  {static_cast<long long>(StartOfLocalDay(today)), static_cast<long long>(StartOfLocalDay(today + 1))},
                  [&done](const SqlRow& row) { done.reviewsToday = row.Int(0); });
    done.dueTomorrow = DueTomorrow(db, now);
    db.ForEachRow(wxString("SELECT min(due) FROM memory_state WHERE due > ?1 AND ") + possibleStateCondition,
                  {static_cast<long long>(now)},
                  [&done](const SqlRow& row) {
                      // min() over no rows still gives one row, holding NULL; nextDue then stays
                      // empty and the page leaves its sentence out.
                      if (!row.IsNull(0))
                          done.nextDue = static_cast<std::time_t>(row.Int64(0));
                  });
    return done;
}

namespace {

wxString WhenText(std::time_t due, std::time_t now)
{
    // Calendar days, not spans of 24 hours: from 23:00 today to 01:00 tomorrow is 1.
    const long long days = LocalDay(due) - LocalDay(now);
    if (days <= 1)
        return _("The next review is due tomorrow.");
    // TRANSLATORS: the days until the next review, then its date.
    return wxString::Format(wxPLURAL("The next review is due in %lld day, on %s.",
                                     "The next review is due in %lld days, on %s.", days),
                            days, wxDateTime(due).FormatISODate());
}

} // namespace

wxString DayDonePageText(const DayDone& done, std::time_t now)
{
    wxString page = "<html><body bgcolor=\"#f3f3f3\"><p align=\"center\"><font size=\"5\"><br>" +
                    _("Done for today!") + "</font><br><br>";
    page += wxString::Format(wxPLURAL("%d review today.", "%d reviews today.", done.reviewsToday), done.reviewsToday);
    page += "<br>";
    page += wxString::Format(wxPLURAL("%d word due tomorrow.", "%d words due tomorrow.", done.dueTomorrow),
                             done.dueTomorrow);
    if (done.nextDue)
        page += "<br>" + WhenText(*done.nextDue, now);
    page += "<br><br><font color=\"#6D7B8D\">" + _("Choose another deck to go on, or come back later.") +
            "</font></p></body></html>";
    return page;
}

} // namespace review
