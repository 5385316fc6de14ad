// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed statement texts of the program. Statements are fixed texts joined
// with numbers only; the deck queries, which also carry a part-of-speech
// code, are built in deck/DeckQueries.h.
#pragma once

#include <wx/string.h>

#include <cstdint>

namespace statements {

// Start-up preferences.
extern const char* const selectSplashPref;
extern const char* const clearSplashPref;
extern const char* const enableTipsPref;
extern const char* const selectTipsPref;
extern const char* const disableTipsPref;

// Quit state.
extern const char* const selectSavedCategory;
extern const char* const selectSavedPosition;
wxString SaveCategory(int selectionIndex);
wxString SavePosition(int deckPosition);

// One card.
wxString CountViewOf(int wordId);
wxString SelectViewCountOf(int wordId);
wxString SelectRatingOf(int wordId);
wxString SelectWrittenFormsOf(int wordId);
wxString SelectReadingsOf(int wordId);
wxString SelectGlossesOf(int wordId);

// Rating 1 to 4; any other value has no statement.
wxString RateWord(int rating, std::uint32_t wordId);

// The five deletions of one word, in the order they run.
constexpr int deletionCount = 5;
wxString DeleteWord(int step, std::uint32_t wordId);

} // namespace statements
