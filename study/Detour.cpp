// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/Detour.h"

namespace study {

// Keeps a whole copy of the session, which ComeBack hands to ReturnTo and then drops; a second
// Leave in between changes nothing.
void DeckDetour::Leave(const StudySession& session, const wxString& viewCount)
{
    if (kept)
        return;
    kept = std::make_unique<StudySession>(session);
    keptViewCount = viewCount;
}

std::optional<wxString> DeckDetour::ComeBack(StudySession& session)
{
    if (!kept)
        return std::nullopt;
    session.ReturnTo(*kept);
    kept.reset();
    return keptViewCount;
}

} // namespace study
