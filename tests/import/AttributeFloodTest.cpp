// SPDX-License-Identifier: GPL-3.0-or-later
// The guard that keeps an attribute flood from libxml2: what it takes out
// of the bytes, and what it must leave alone.
#include "tools/import/AttributeFlood.h"

#include <gtest/gtest.h>

#include <string>

namespace dictimport {
namespace {

// Both ends count, and each attribute brings its own leading blank, so the text can follow a tag
// name directly: 1 to 2 gives a1="1" a2="2" with a blank before each.
std::string Attributes(int from, int to)
{
    std::string text;
    for (int i = from; i <= to; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text;
}

// The bytes given in pieces of `piece` bytes, as libxml2 asks for them.
std::string Filtered(std::string bytes, std::size_t piece)
{
    // One object sees all the pieces, because a tag, a quoted value or the count of attributes may
    // still be open where a piece ends.
    AttributeFlood flood;
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        std::string part = bytes.substr(at, piece);
        // Filter works in place and returns the length it leaves; the resize cuts off the stale
        // bytes behind it.
        part.resize(flood.Filter(part.data(), part.size()));
        out += part;
    }
    return out;
}

struct FloodCase {
    const char* name;
    std::string in;
    std::string out;
};

// GoogleTest finds this by argument lookup and names the case in a failure instead of dumping its
// bytes.
void PrintTo(const FloodCase& c, std::ostream* out)
{
    *out << c.name;
}

// The expected texts follow this limit, but it must stay below 70: the shortest floods end at a70
// and would otherwise lose nothing.
const int kept = static_cast<int>(AttributeFlood::keptAttributes);

// The blank before the first attribute taken out stays.
class AttributeFloodTest : public testing::TestWithParam<FloodCase> { };

TEST_P(AttributeFloodTest, KeepsTheMarkupButTheFlood)
{
    // Pieces of one byte split every token. 4096 takes each input whole except the 500 attributes,
    // whose 5300 bytes come as 4096 and 1204.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}})
        EXPECT_EQ(Filtered(GetParam().in, piece), GetParam().out) << "in pieces of " << piece;
}

// In ValuesMayHoldMarkup, a and b are the first two attributes counted, so the numbered ones start
// at 3. The last case floods a tag after the DOCTYPE, which shows that the quoted > and the
// apostrophe in the comment leave the filter still able to recognise tags.
INSTANTIATE_TEST_SUITE_P(
    Markup, AttributeFloodTest,
    testing::Values(
        FloodCase{"FewAttributesStay", "<gloss xml:lang=\"eng\" g_type='expl'>to eat</gloss>",
                  "<gloss xml:lang=\"eng\" g_type='expl'>to eat</gloss>"},
        FloodCase{"TheFloodGoesPastTheKeptOnes", "<gloss" + Attributes(1, 500) + ">w</gloss>",
                  "<gloss" + Attributes(1, kept) + " >w</gloss>"},
        FloodCase{"AnEmptyElementStaysEmpty", "<e" + Attributes(1, 80) + "/><f a='1' />",
                  "<e" + Attributes(1, kept) + " /><f a='1' />"},
        FloodCase{"LineEndsOfTheFloodStay", "<e" + Attributes(1, kept) + "\n b=\"x\ny\"\n>",
                  "<e" + Attributes(1, kept) + "\n \n\n>"},
        FloodCase{"ValuesMayHoldMarkup", "<e a='>' b=\"<x c='1'>\"" + Attributes(3, 70) + ">",
                  "<e a='>' b=\"<x c='1'>\"" + Attributes(3, kept) + " >"},
        FloodCase{"CountsStartAnewInEachTag",
                  "<e" + Attributes(1, kept) + "><f" + Attributes(1, kept) + "></f></e>",
                  "<e" + Attributes(1, kept) + "><f" + Attributes(1, kept) + "></f></e>"},
        FloodCase{"CommentsCdataAndInstructionsAreNoTags",
                  "<!-- <e" + Attributes(1, 80) + "> -- -> --><![CDATA[<e" + Attributes(1, 80) + "> ]] ]]><?pi" +
                      Attributes(1, 80) + " ?>",
                  "<!-- <e" + Attributes(1, 80) + "> -- -> --><![CDATA[<e" + Attributes(1, 80) + "> ]] ]]><?pi" +
                      Attributes(1, 80) + " ?>"},
        FloodCase{"TheInternalSubsetIsReadThrough",
                  "<!DOCTYPE JMdict [\n<!ENTITY n \"noun (common) <x>\">\n<!-- it's -->\n]>\n<e" + Attributes(1, 70) +
                      ">",
                  "<!DOCTYPE JMdict [\n<!ENTITY n \"noun (common) <x>\">\n<!-- it's -->\n]>\n<e" +
                      Attributes(1, kept) + " >"}),
    [](const testing::TestParamInfo<FloodCase>& info) { return info.param.name; });

} // namespace
} // namespace dictimport
