// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana/KanaTable.h"

#include <gtest/gtest.h>

#include <iterator>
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

// Every entry the table lists row by row: the hiragana block, the two marks
// between the blocks and the katakana without a hiragana twin.
TEST(KanaTable, EveryListedEntryHasItsValue)
{
    struct Case {
        int codePoint;
        const char* value;
    };
    const Case cases[] = {
        {0x3042, "A"}, // あ
        {0x3044, "I"}, // い
        {0x3046, "U"}, // う
        {0x3048, "E"}, // え
        {0x304A, "O"}, // お
        {0x304B, "KA"}, // か
        {0x304D, "KI"}, // き
        {0x304F, "KU"}, // く
        {0x3051, "KE"}, // け
        {0x3053, "KO"}, // こ
        {0x304C, "GA"}, // が
        {0x304E, "GI"}, // ぎ
        {0x3050, "GU"}, // ぐ
        {0x3052, "GE"}, // げ
        {0x3054, "GO"}, // ご
        {0x3055, "SA"}, // さ
        {0x3057, "SHI"}, // し
        {0x3059, "SU"}, // す
        {0x305B, "SE"}, // せ
        {0x305D, "SO"}, // そ
        {0x3056, "ZA"}, // ざ
        {0x305F, "TA"}, // た
        {0x3061, "CHI"}, // ち
        {0x3064, "TSU"}, // つ
        {0x3066, "TE"}, // て
        {0x3068, "TO"}, // と
        {0x3058, "JI"}, // じ
        {0x305A, "ZU"}, // ず
        {0x305C, "ZE"}, // ぜ
        {0x305E, "ZO"}, // ぞ
        {0x3060, "DA"}, // だ
        {0x3062, "DI"}, // ぢ
        {0x3065, "DU"}, // づ
        {0x3067, "DE"}, // で
        {0x3069, "DO"}, // ど
        {0x306A, "NA"}, // な
        {0x306B, "NI"}, // に
        {0x306C, "NU"}, // ぬ
        {0x306D, "NE"}, // ね
        {0x306E, "NO"}, // の
        {0x306F, "HA"}, // は
        {0x3072, "HI"}, // ひ
        {0x3075, "HU"}, // ふ
        {0x3078, "HE"}, // へ
        {0x307B, "HO"}, // ほ
        {0x3070, "BA"}, // ば
        {0x3073, "BI"}, // び
        {0x3076, "BU"}, // ぶ
        {0x3079, "BE"}, // べ
        {0x307C, "BO"}, // ぼ
        {0x3071, "PA"}, // ぱ
        {0x3074, "PI"}, // ぴ
        {0x3077, "PU"}, // ぷ
        {0x307A, "PE"}, // ぺ
        {0x307D, "PO"}, // ぽ
        {0x307E, "MA"}, // ま
        {0x307F, "MI"}, // み
        {0x3080, "MU"}, // む
        {0x3081, "ME"}, // め
        {0x3082, "MO"}, // も
        {0x3084, "YA"}, // や
        {0x3086, "YU"}, // ゆ
        {0x3088, "YO"}, // よ
        {0x3089, "RA"}, // ら
        {0x308A, "RI"}, // り
        {0x308B, "RU"}, // る
        {0x308C, "RE"}, // れ
        {0x308D, "RO"}, // ろ
        {0x308F, "WA"}, // わ
        {0x3090, "WI"}, // ゐ
        {0x3091, "WE"}, // ゑ
        {0x3092, "WO"}, // を
        {0x3094, "VU"}, // ゔ
        {0x3093, "n"}, // ん
        {0x3041, "a"}, // ぁ
        {0x3043, "i"}, // ぃ
        {0x3045, "u"}, // ぅ
        {0x3047, "e"}, // ぇ
        {0x3049, "o"}, // ぉ
        {0x3095, "ka"}, // ゕ
        {0x3096, "ke"}, // ゖ
        {0x3063, "t"}, // っ
        {0x3083, "ya"}, // ゃ
        {0x3085, "yu"}, // ゅ
        {0x3087, "yo"}, // ょ
        {0x308E, "wa"}, // ゎ
        {0x309A, "."}, // mark
        {0x30A0, "=="}, // ゠
        {0x30F7, "VA"}, // ヷ
        {0x30F8, "VI"}, // ヸ
        {0x30F9, "VE"}, // ヹ
        {0x30FA, "VO"}, // ヺ
        {0x30FB, "\u30FB"}, // ・
        {0x30FC, "-"}, // ー
        {0x30FD, "\u30FD"}, // ヽ
        {0x30FE, "\u30FE"}, // ヾ
        {0x30FF, "KOTO"}, // ヿ
    };
    const KanaTable table = FilledTable();
    EXPECT_EQ(std::size(cases), 97u);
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
