#include "kana/KanaTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const noEntry = "<no entry>";

std::string ValueOf(const KanaTable& table, int codePoint)
{
    const auto entry = table.find(codePoint);
    return entry == table.end() ? noEntry : entry->second.ToStdString(wxConvUTF8);
}

KanaTable FilledTable()
{
    KanaTable table;
    FillKanaTable(table);
    return table;
}

std::vector<int> ExpectedCodePoints()
{
    std::vector<int> codePoints;
    for (int codePoint = 0x3041; codePoint <= 0x3096; ++codePoint)
        codePoints.push_back(codePoint);
    codePoints.push_back(0x309A);
    for (int codePoint = 0x30A0; codePoint <= 0x30FF; ++codePoint)
        codePoints.push_back(codePoint);
    return codePoints;
}

bool IsPlainAscii(const wxString& text)
{
    for (const wxUniChar character : text) {
        if (character.GetValue() > 0x7F)
            return false;
    }
    return true;
}

} // namespace

TEST(KanaTable, HoldsExactlyTheKanaOfBothBlocks)
{
    const KanaTable table = FilledTable();

    EXPECT_EQ(table.size(), 183u);
    for (const int codePoint : ExpectedCodePoints()) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << codePoint);
        const auto entry = table.find(codePoint);
        ASSERT_NE(entry, table.end());
        EXPECT_FALSE(entry->second.empty());
        const bool selfMapped = codePoint == 0x30FB || codePoint == 0x30FD || codePoint == 0x30FE;
        EXPECT_EQ(IsPlainAscii(entry->second), !selfMapped);
    }
}

TEST(KanaTable, GivesTheValueOfEachCodePoint)
{
    struct Case {
        int codePoint;
        const char* value;
    };
    const Case cases[] = {
        // Full-size syllables in capitals, small kana in lower case.
        {0x3042, "A"}, {0x304D, "KI"}, {0x3057, "SHI"}, {0x3064, "TSU"},
        {0x3094, "VU"}, {0x3084, "YA"}, {0x3041, "a"}, {0x3083, "ya"},
        {0x308E, "wa"}, {0x3095, "ka"}, {0x3096, "ke"},
        {0x3063, "t"}, {0x30C3, "t"}, {0x3093, "n"}, {0x30F3, "n"},
        // The three katakana that part from their hiragana twin.
        {0x3075, "HU"}, {0x30D5, "FU"}, {0x3062, "DI"}, {0x30C2, "JI"},
        {0x3065, "DU"}, {0x30C5, "ZU"},
        // Both ends of the katakana that repeat a hiragana value.
        {0x30A1, "a"}, {0x30F6, "ke"},
        // Marks, and katakana without a twin; three marks stand for themselves.
        {0x309A, "."}, {0x30A0, "=="}, {0x30FC, "-"}, {0x30FF, "KOTO"},
        {0x30F7, "VA"}, {0x30FA, "VO"},
        {0x30FB, "\u30FB"}, {0x30FD, "\u30FD"}, {0x30FE, "\u30FE"},
        // Unassigned, excluded marks and everything outside the two blocks.
        {0x3040, noEntry}, {0x3097, noEntry}, {0x3098, noEntry}, {0x3099, noEntry},
        {0x309B, noEntry}, {0x309C, noEntry}, {0x309D, noEntry}, {0x309E, noEntry},
        {0x309F, noEntry}, {0x65E5, noEntry} /* 日 */, {'a', noEntry}, {'K', noEntry},
        {' ', noEntry}, {0xFF76, noEntry} /* half-width ka */, {0x3000, noEntry},
    };

    const KanaTable table = FilledTable();
    for (const Case& c : cases)
        EXPECT_EQ(ValueOf(table, c.codePoint), c.value) << "U+" << std::hex << c.codePoint;
}

TEST(KanaTable, KatakanaRepeatTheirHiraganaTwinSaveThree)
{
    const KanaTable table = FilledTable();
    for (int katakana = 0x30A1; katakana <= 0x30F6; ++katakana) {
        if (katakana == 0x30D5 || katakana == 0x30C2 || katakana == 0x30C5)
            continue;
        EXPECT_EQ(ValueOf(table, katakana), ValueOf(table, katakana - 0x60))
            << "U+" << std::hex << katakana;
    }
}

TEST(KanaTable, FillingAgainReplacesValuesAndAddsNothing)
{
    KanaTable table;
    table[0x304B] = "stale";
    FillKanaTable(table);
    EXPECT_EQ(ValueOf(table, 0x304B), "KA");

    const KanaTable afterFirstFill = table;
    FillKanaTable(table);
    EXPECT_EQ(table.size(), 183u);
    EXPECT_EQ(table, afterFirstFill);
}
