// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/GradeTips.h"

namespace review {

wxString GradeName(int grade)
{
    static const char* const names[] = {"Again", "Hard", "Good", "Easy"};
    return grade >= gradeAgain && grade <= gradeEasy ? wxString(names[grade - 1]) : wxString();
}

std::array<wxString, 4> GradeTipTexts(const std::array<int, 4>& intervalDays)
{
    std::array<wxString, 4> tips;
    for (int grade = gradeAgain; grade <= gradeEasy; ++grade) {
        const int days = intervalDays[grade - 1];
        tips[grade - 1] = wxString::Format("%d %s: %d %s", grade, GradeName(grade), days, days == 1 ? "day" : "days");
    }
    return tips;
}

std::array<wxString, 4> GradeTips(WordDatabase& db, std::optional<WordId> word, std::time_t now, const Fsrs& fsrs)
{
    const std::optional<StoredMemoryState> state = word ? ReadMemoryState(db, *word) : std::nullopt;
    return GradeTipTexts(NextIntervals(state, now, fsrs));
}

} // namespace review
