// SPDX-License-Identifier: GPL-3.0-or-later
// The kanji as HTML: the lines below the card ("Show kanji"), each kanji a
// link that opens its window, and the details at the head of that window.
// Texts from the file are escaped as the card's are.
#pragma once

#include "kanji/KanjiDetails.h"

namespace kanji {

// The link of a kanji on the card: "kanji:" and its code point in decimal,
// so that the address is plain ASCII whatever the character.
wxString KanjiLink(const wxString& literal);
// The kanji a link names; empty for any other address.
wxString KanjiOfLink(const wxString& href);

// The details as one line of text: meanings, on readings, kun readings,
// strokes, grade, level, frequency; each part the kanji lacks left out
// ("郵: mail, stagecoach stop; ユウ; 11 strokes, grade 6, JLPT level 2,
// frequency 917").
wxString DetailsText(const KanjiDetails& details);
// The details as the kanji window shows them, a line each: "Meanings: ...",
// "On: ...", "Kun: ...", the figures, "Radical 163"; lines of parts the
// kanji lacks left out.
std::vector<wxString> DetailLines(const KanjiDetails& details);
// The on and kun readings in one text ("ユウ", "ベン、ビン、たよ.り"), and
// the meanings ("mail, stagecoach stop"), for a row of search results.
wxString ReadingsText(const KanjiDetails& details);
wxString MeaningsText(const KanjiDetails& details);
// "grade 6", "secondary school", "for names"; empty for none.
wxString GradeText(int grade);

// The lines that follow the card's own HTML, one a kanji, the kanji large
// and a link; empty when there is none, so that the card stays as it was.
wxString KanjiLinesHtml(const std::vector<KanjiDetails>& kanji);

} // namespace kanji
