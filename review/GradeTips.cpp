// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/GradeTips.h"

#include <wx/translation.h>

namespace review {

// Words the rating buttons' tips: the word's stored state goes through NextIntervals, and each of
// the four day counts is put beside its grade's key and name. A grade outside 1 to 4 gets an empty
// name.
wxString GradeName(int grade)
{
    static const char* const names[] = {wxTRANSLATE("Again"), wxTRANSLATE("Hard"), wxTRANSLATE("Good"),
                                        wxTRANSLATE("Easy")};
    return grade >= gradeAgain && grade <= gradeEasy ? wxGetTranslation(names[grade - 1]) : wxString();
}

std::array<wxString, 4> GradeTipTexts(const std::array<int, 4>& intervalDays)
{
    std::array<wxString, 4> tips;
    for (int grade = gradeAgain; grade <= gradeEasy; ++grade) {
        // Grades count from 1 and the arrays from 0, so grade 3 reads element 2.
        const int days = intervalDays[grade - 1];
        // TRANSLATORS: the grade's key, its name, the days until the next review.
        tips[grade - 1] = wxString::Format(wxPLURAL("%d %s: %d day", "%d %s: %d days", days), grade, GradeName(grade), days);
    }
    return tips;
}

std::array<wxString, 4> GradeTips(WordDatabase& db, std::optional<WordId> word, std::time_t now, const Fsrs& fsrs)
{
    // No word, or one without a usable row, gives the intervals of a new word.
    const std::optional<StoredMemoryState> state = word ? ReadMemoryState(db, *word) : std::nullopt;
    return GradeTipTexts(NextIntervals(state, now, fsrs));
}

} // namespace review
