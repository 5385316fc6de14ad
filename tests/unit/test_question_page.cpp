// SPDX-License-Identifier: GPL-3.0-or-later
// The page of a card whose answer is still hidden.
#include "recall/QuestionPage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Written out here rather than taken from the constants, so that a slip in
// a constant shows.
const char* const pageHead = "<html><body BGCOLOR=\"#f3f3f3\"><p align=\"center\"><font size=\"8\">";
// Appears once, before the first gloss, and stays even when there are no glosses. Its leading
// </font> closes the size 8 font that pageHead opens.
const char* const glossHead = "</font><font size=\"5\" color=\"#000000\"><hr style=\"width: 350px\"><center>";
// Follows each gloss, the last one included, so a card with two glosses has it twice.
const char* const glossEnd = "<hr style=\"width: 350px\"><center><br />";

using Pieces = std::vector<wxString>;

// One card and the pieces its question page must consist of, in order. The card's three lists are
// its written forms, its readings and its glosses.
struct QuestionCase {
    const char* name;
    CardContent card;
    recall::RecallDirection direction;
    Pieces expected;
};

// Japanese to English falls back to the readings just when there are no written forms, and never
// to the glosses.
const QuestionCase questionCases[] = {
    {"written forms ask, readings and glosses stay hidden",
     {{"W1", "W2"}, {"R"}, {"G"}},
     recall::RecallDirection::japaneseToEnglish,
     {pageHead, "W1", "<br />", "W2", "<br />"}},
    {"a word in kana only is asked by its readings",
     {{}, {"R1", "R2"}, {"G"}},
     recall::RecallDirection::japaneseToEnglish,
     {pageHead, "R1", "<br />", "R2", "<br />"}},
    {"English to Japanese asks with the glosses",
     {{"W"}, {"R"}, {"G1", "G2"}},
     recall::RecallDirection::englishToJapanese,
     {pageHead, glossHead, "G1", glossEnd, "G2", glossEnd}},
    {"a word with nothing to ask gives the page head alone",
     {{}, {}, {"G"}},
     recall::RecallDirection::japaneseToEnglish,
     {pageHead}},
    {"texts from the file are escaped as on the card page",
     {{"<b>W</b>"}, {}, {"G"}},
     recall::RecallDirection::japaneseToEnglish,
     {pageHead, "&lt;b&gt;W&lt;/b&gt;", "<br />"}},
    {"glosses escaped too",
     {{"W"}, {}, {"<i>a</i> & b"}},
     recall::RecallDirection::englishToJapanese,
     {pageHead, glossHead, "&lt;i&gt;a&lt;/i&gt; &amp; b", glossEnd}},
    {"without glosses English to Japanese asks nothing",
     {{"W"}, {"R"}, {}},
     recall::RecallDirection::englishToJapanese,
     {pageHead, glossHead}},
};

TEST(QuestionPage, ShowsOnlyTheQuestion)
{
    for (const QuestionCase& c : questionCases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so a reading or gloss that should stay hidden fails the case
        // as an extra piece.
        EXPECT_EQ(recall::QuestionPagePieces(c.card, c.direction), c.expected);
        wxString joined;
        for (const wxString& piece : c.expected)
            joined += piece;
        // The text must be the same pieces run together with nothing between or after them.
        EXPECT_EQ(recall::QuestionPageText(c.card, c.direction), joined);
    }
}

TEST(QuestionPage, StartsAsTheWholeCardStarts)
{
    // Revealing then only adds below what the learner already sees.
    const CardContent card{{"W"}, {"R"}, {"G"}};
    const wxString whole = CardPageText(card, RomajiForReading());
    // For this card the question is pageHead, "W" and "<br />". Closing tags added to the question
    // page alone would break the match, because the whole card goes on at that point.
    EXPECT_TRUE(whole.StartsWith(recall::QuestionPageText(card, recall::RecallDirection::japaneseToEnglish)));
}

} // namespace
