// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a card whose answer is still hidden: only what the learner is
// asked about. It is made of the card page's own pieces, so that the
// question looks as it will on the whole card; texts from the database are
// escaped as the card page escapes them.
#pragma once

#include "deck/CardPage.h"

#include <vector>

namespace recall {

enum class RecallDirection {
    japaneseToEnglish, // asks with the written forms (or the readings of a word without them)
    englishToJapanese, // asks with the glosses
};

// The page as the sequence of texts it is made of, page head first.
std::vector<wxString> QuestionPagePieces(const CardContent& card, RecallDirection direction);
wxString QuestionPageText(const CardContent& card, RecallDirection direction);

} // namespace recall
