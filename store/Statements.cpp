// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Statements.h"

#include "store/WordId.h"
namespace statements {

// Supplies the SQL for start-up preferences, the quit state and single cards, and leaves running
// it to the caller. The values joined in are integers, so nothing needs quoting. In pref and
// quitstate the row id says which value is meant, and the updates there change nothing if that row
// is absent.
const char* const selectSplashPref = "SELECT pref FROM pref WHERE id = 1";
const char* const clearSplashPref = "UPDATE pref SET pref = 0 WHERE id = 1";
const char* const enableTipsPref = "UPDATE pref SET pref = 1 WHERE id = 2";
const char* const selectTipsPref = "SELECT pref FROM pref WHERE id = 2";
const char* const disableTipsPref = "UPDATE pref SET pref = 0 WHERE id = 2";

const char* const selectSavedCategory = "SELECT quitstate from quitstate where id = 1";
const char* const selectSavedPosition = "SELECT quitstate from quitstate where id = 2";

// Writes the row that selectSavedCategory reads back.
wxString SaveCategory(int selectionIndex)
{
    return wxString::Format("UPDATE quitstate SET quitstate = %d where id = 1", selectionIndex);
}

// Writes the row that selectSavedPosition reads back.
wxString SavePosition(int deckPosition)
{
    return wxString::Format("UPDATE quitstate SET quitstate = %d where id = 2", deckPosition);
}

// SQLite does the addition itself, so the caller need not read the count first and cannot write
// back a stale one.
wxString CountViewOf(int wordId)
{
    return wxString::Format("UPDATE main SET nbview = nbview + 1 where id = %d", wordId);
}

wxString SelectViewCountOf(int wordId)
{
    return wxString::Format("SELECT nbview from main WHERE id = %d", wordId);
}

wxString SelectRatingOf(int wordId)
{
    return wxString::Format("SELECT frequency_id from main WHERE id = %d", wordId);
}

wxString SelectWrittenFormsOf(int wordId)
{
    return wxString::Format("SELECT kanji from kanji WHERE main_id = %d", wordId);
}

wxString SelectReadingsOf(int wordId)
{
    return wxString::Format("SELECT hirakata from hirakata WHERE main_id = %d", wordId);
}

wxString SelectGlossesOf(int wordId)
{
    return wxString::Format("SELECT english from english WHERE main_id = %d", wordId);
}

wxString RateWord(int rating, std::uint32_t wordId)
{
    // The id arrives unsigned while %d takes a signed int, so it goes through SignedWordId first.
    return wxString::Format("UPDATE main SET frequency_id = %d WHERE id = %d", rating, SignedWordId(wordId));
}

wxString DeleteWord(int step, std::uint32_t wordId)
{
    // The position in this list is the step number: first the word's row in main by its own id,
    // then the rows of the other tables that refer to it by main_id.
    static const char* const heads[deletionCount] = {
        "DELETE from main where id = ",
        "DELETE from kanji where main_id = ",
        "DELETE from hirakata where main_id = ",
        "DELETE from english where main_id = ",
        "DELETE from category where main_id = ",
    };
    // The step is not checked and must lie between 0 and deletionCount - 1. Each call gives one
    // statement, so a full deletion takes a call for every step.
    return wxString(heads[step]) << SignedWordId(wordId);
}

} // namespace statements
