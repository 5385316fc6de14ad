// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/CardPage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Written out here rather than taken from the constants, so that a slip in
// a constant shows.
const char* const pageHead = "<html><body BGCOLOR=\"#f3f3f3\"><p align=\"center\"><font size=\"8\">";
// The tests compare lists of pieces, so each of these texts must be exactly one piece. Splitting
// or merging a piece fails them even when the joined page would read the same.
const char* const readingHead = "<font size=\"8\" color=\"#000000\">";
const char* const romajiHead = "<font size=\"5\" color=\"#6D7B8D\">";
const char* const lineEnd = "</font><br />";
// The leading closing tag ends the size 8 font that pageHead leaves open, so this text is expected
// even on a card with no glosses.
const char* const glossHead = "</font><font size=\"5\" color=\"#000000\"><hr style=\"width: 350px\"><center>";
// Follows each gloss, the last one included: two glosses give G1, glossEnd, G2, glossEnd.
const char* const glossEnd = "<hr style=\"width: 350px\"><center><br />";

using Pieces = std::vector<wxString>;

// The lists are written forms, readings and glosses, in that order.
const CardContent oneOfEach{{"W"}, {"R"}, {"G1", "G2"}};

// Returning true asks for a romaji line holding the text put in the second argument. The reading
// is wrapped into that text, so the expected "romaji(R)" also proves which reading was passed.
bool RomajiOn(const wxString& reading, wxString& romaji)
{
    romaji = "romaji(" + reading + ")";
    return true;
}

// Returning false must drop all three romaji pieces: head, text and line end.
bool RomajiOff(const wxString&, wxString&)
{
    return false;
}

// Adds no separator, so CardPageText has to be the bare concatenation of the pieces.
wxString Joined(const Pieces& pieces)
{
    wxString text;
    for (const wxString& piece : pieces)
        text += piece;
    return text;
}

TEST(CardPage, OneFormOneReadingTwoGlossesWithRomaji)
{
    // Two breaks follow W: one belongs to the written form, the other stands once before the
    // readings. Two forms therefore give three breaks, and no form gives one.
    const Pieces expected{pageHead, "W",       "<br />",         "<br />", readingHead, "R",
                          lineEnd,  romajiHead, "romaji(R)",     lineEnd,  glossHead,   "G1",
                          glossEnd, "G2",       glossEnd};
    EXPECT_EQ(CardPagePieces(oneOfEach, RomajiOn), expected);
    EXPECT_EQ(CardPageText(oneOfEach, RomajiOn), Joined(expected));
}

TEST(CardPage, WithoutRomajiOnlyTheRomajiPiecesAreGone)
{
    const Pieces expected{pageHead, "W",      "<br />",  "<br />",  readingHead, "R",
                          lineEnd,  glossHead, "G1",     glossEnd,  "G2",        glossEnd};
    EXPECT_EQ(CardPagePieces(oneOfEach, RomajiOff), expected);
    // A default-constructed RomajiForReading has to give the same page as a function that answers
    // false.
    EXPECT_EQ(CardPagePieces(oneOfEach, RomajiForReading()), expected);
    EXPECT_EQ(CardPageText(oneOfEach, RomajiOff), Joined(expected));
}

TEST(CardPage, RomajiAskedOncePerReadingInReadingOrder)
{
    const CardContent card{{"W1", "W2"}, {"R1", "R2"}, {"G"}};
    // Filled by the lambda on each call, so it records both the number and the order of the
    // questions.
    std::vector<wxString> asked;
    // Romaji shown for the first reading only: the choice is made per reading.
    const RomajiForReading firstOnly = [&asked](const wxString& reading, wxString& romaji) {
        asked.push_back(reading);
        romaji = "r1";
        // The size is taken after the push: 1 for R1, so true, and 2 for R2, so false. The text is
        // set to "r1" both times, so a page that ignored the answer would show a second romaji
        // line.
        return asked.size() == 1;
    };
    const Pieces expected{pageHead,   "W1",        "<br />",    "W2",      "<br />",   "<br />",
                          readingHead, "R1",        lineEnd,     romajiHead, "r1",      lineEnd,
                          readingHead, "R2",        lineEnd,     glossHead,  "G",       glossEnd};
    EXPECT_EQ(CardPagePieces(card, firstOnly), expected);
    // A second call to the page functions with the same lambda would add to this list, so only
    // CardPagePieces is run here.
    EXPECT_EQ(asked, (std::vector<wxString>{"R1", "R2"}));
}

TEST(CardPage, ReadingWithoutKanaStillGetsItsRomajiLine)
{
    const CardContent card{{}, {"ABC"}, {}};
    // True with an empty text is not the same as false: the head and the line end must still
    // surround an empty piece.
    const RomajiForReading empty = [](const wxString&, wxString& romaji) {
        romaji.clear();
        return true;
    };
    const Pieces expected{pageHead, "<br />", readingHead, "ABC", lineEnd, romajiHead, "", lineEnd, glossHead};
    EXPECT_EQ(CardPagePieces(card, empty), expected);
}

TEST(CardPage, MissingPartsLeaveTheFixedTextsAround)
{
    // Each case leaves out one list, and the last leaves out all three. The break before the
    // readings and glossHead stay in every case.
    const struct {
        const char* name;
        CardContent card;
        Pieces expected;
    } cases[] = {
        {"no written form",
         {{}, {"R"}, {"G"}},
         {pageHead, "<br />", readingHead, "R", lineEnd, glossHead, "G", glossEnd}},
        {"no reading", {{"W"}, {}, {"G"}}, {pageHead, "W", "<br />", "<br />", glossHead, "G", glossEnd}},
        {"no gloss", {{"W"}, {"R"}, {}}, {pageHead, "W", "<br />", "<br />", readingHead, "R", lineEnd, glossHead}},
        {"nothing at all", {}, {pageHead, "<br />", glossHead}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardPagePieces(c.card, RomajiOff), c.expected);
    }
}

// Database text goes in as HTML shows it; the page's fixed texts and the
// romanised readings (HTML already) go in as they are.
TEST(CardPage, DatabaseTextsAreEscapedAndRomajiAreNot)
{
    // The ampersand of the entity must be escaped once, and before or apart from the angle
    // brackets; otherwise "&lt;" would turn into "&amp;lt;".
    const CardContent card{{"<i>&#x5B66;</i>"}, {"<b>R</b>"}, {"angle bracket (e.g. <>)", "less (<) and \"more\" 'too'"}};
    const auto romaji = [](const wxString&, wxString& text) {
        text = "t&#333;<br>";
        return true;
    };
    const std::vector<wxString> pieces = CardPagePieces(card, romaji);
    using namespace cardpage;
    // writtenFormEnd and readingsStart come from the cardpage namespace and fill the two places
    // where the other tests write a break.
    const std::vector<wxString> expected = {pageHead,
                                            "&lt;i&gt;&amp;#x5B66;&lt;/i&gt;",
                                            writtenFormEnd,
                                            readingsStart,
                                            readingHead,
                                            "&lt;b&gt;R&lt;/b&gt;",
                                            lineEnd,
                                            romajiHead,
                                            "t&#333;<br>",
                                            lineEnd,
                                            glossHead,
                                            "angle bracket (e.g. &lt;&gt;)",
                                            glossEnd,
                                            "less (&lt;) and &quot;more&quot; &#39;too&#39;",
                                            glossEnd};
    EXPECT_EQ(pieces, expected);
}

TEST(CardPage, EscapingLeavesOtherTextAsItIs)
{
    EXPECT_EQ(EscapeHtml(L"学校 がっこう school"), L"学校 がっこう school");
    // The replacement itself starts with an ampersand, so the escaping must not go over its own
    // output again.
    EXPECT_EQ(EscapeHtml("&&"), "&amp;&amp;");
    EXPECT_EQ(EscapeHtml(""), "");
}

} // namespace

// RecolourPage gets only the finished text, so escaping is what tells the two apart: the page's
// own attributes have real quotes, the gloss has &quot; in their place.
TEST(CardPage, RecolouringChangesTheProgramsColoursAndLeavesTheWordsTextAlone)
{
    // A gloss that spells a colour attribute is escaped on the page and
    // must come through as it was.
    const CardContent card{{"W"}, {"R"}, {"color=\"#000000\" bgcolor=\"#f3f3f3\""}};
    const wxString page = CardPageText(card, RomajiOn);
    // In order, these replace #f3f3f3 (background), #000000 (text) and #6D7B8D (romaji).
    const CardPageColours dark{"#242424", "#ffffff", "#9a9a9a"};
    // The body tag also gains a text attribute, which gives W its colour, since the font around W
    // names none.
    const wxString expected =
        "<html><body text=\"#ffffff\" BGCOLOR=\"#242424\"><p align=\"center\"><font size=\"8\">W<br /><br />"
        "<font size=\"8\" color=\"#ffffff\">R</font><br /><font size=\"5\" color=\"#9a9a9a\">romaji(R)</font><br />"
        "</font><font size=\"5\" color=\"#ffffff\"><hr style=\"width: 350px\"><center>"
        "color=&quot;#000000&quot; bgcolor=&quot;#f3f3f3&quot;"
        "<hr style=\"width: 350px\"><center><br />";
    // BGCOLOR keeps its capitals here and bgcolor its small letters below: the attribute is
    // matched in either case, and only its value changes.
    EXPECT_EQ(RecolourPage(page, dark), expected);
    // The page shown when a deck runs out writes its colours in lower case.
    EXPECT_EQ(RecolourPage("<html><body bgcolor=\"#f3f3f3\"><font color=\"#6D7B8D\">x</font></body></html>", dark),
              "<html><body text=\"#ffffff\" bgcolor=\"#242424\"><font color=\"#9a9a9a\">x</font></body></html>");
}
