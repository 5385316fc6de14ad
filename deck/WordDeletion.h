// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting a word from the word database: the five deletions of its rows,
// and a record of it in deleted_word (its id, written forms and readings),
// so that a dictionary update does not bring it back. One change: all of it
// or nothing.
#pragma once

#include "deck/Deck.h"
#include "store/WordDatabase.h"

#include <cstdint>

// The text deleted_word keeps of a list of written forms or readings.
wxString JoinedForRecord(const std::vector<wxString>& texts);

// Throws StoreError; nothing is changed then. deletedAt is in seconds since
// 1970 (UTC).
void DeleteWord(WordDatabase& db, Deck::WordId wordId, std::int64_t deletedAt);
// The same statements inside a transaction the caller holds (a synced
// deletion applied with the rest of its journal); the feature tables must be
// there already.
void DeleteWordWithin(WordDatabase& db, Deck::WordId wordId, std::int64_t deletedAt);
