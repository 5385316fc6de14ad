// SPDX-License-Identifier: GPL-3.0-or-later
// Studying the search results for a while and going back: the deck the
// learner came from is kept once (a second search from the results still
// leads back to it), with the view count it showed, and going back puts
// that deck and its card on display again.
#pragma once

#include "deck/StudySession.h"

#include <memory>
#include <optional>

namespace study {

class DeckDetour {
public:
    // Before the results replace the session's deck; keeps nothing when a
    // deck is kept already.
    void Leave(const StudySession& session, const wxString& viewCount);
    bool Away() const { return kept != nullptr; }
    // Puts the deck left back into session and forgets it; the view count
    // it showed. None when no deck was left.
    std::optional<wxString> ComeBack(StudySession& session);
    void Forget() { kept.reset(); }

private:
    std::unique_ptr<StudySession> kept;
    wxString keptViewCount;
};

} // namespace study
