// SPDX-License-Identifier: GPL-3.0-or-later
// Text that is no UTF-8, or holds a NUL, as a damaged file may store it:
// what decodes is shown, the rest as U+FFFD, never a blank card.
#include "deck/CardReading.h"
#include "store/Schema.h"
#include "store/StoredText.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/init.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how stored bytes become text, first on bare byte strings and then through a whole card.
// Decoded passes the length along with the bytes, so a NUL inside does not end the text. The card
// test writes damaged bytes to a scratch file and reads them back with ReadCard.
wxString Decoded(const std::string& bytes)
{
    return TextFromStoredBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(StoredText, WhatDecodesIsKeptAndEachBadByteIsAReplacementCharacter)
{
    // A broken sequence gives one U+FFFD for each of its bytes, not one for the whole: E3 81 at
    // the end of "ab" becomes two.
    const struct {
        const char* name;
        // A std::string can hold a NUL, given the length 9 for "dog\0house". The literal "ab\xFF"
        // "cd" is split because c and d would otherwise be read as more hex digits.
        std::string bytes;
        const wchar_t* text;
    } cases[] = {
        {"plain", "cat", L"cat"},
        {"kana and kanji", "\xE7\x8C\xAB\xE3\x81\xAD\xE3\x81\x93", L"猫ねこ"},
        {"four bytes", "\xF0\x9F\x90\x88!", L"\U0001F408!"},
        {"a stray byte", "ab\xFF" "cd", L"ab\uFFFDcd"},
        {"a lone continuation", "\x80x", L"\uFFFDx"},
        {"cut short at the end", "ab\xE3\x81", L"ab\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a NUL inside", std::string("dog\0house", 9), L"dog\uFFFDhouse"},
        {"empty", "", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoded(c.bytes), wxString(c.text)) << c.name;
}

TEST(StoredText, ACardWithADamagedGlossShowsTheRest)
{
    wxInitializer wx;
    const wxString path = NewScratchDatabasePath("vokabo-text-");
    {
        wxSQLite3Database file;
        file.Open(path);
        CreateWordSchema(file);
        file.ExecuteUpdate("INSERT INTO main (id, frequency_id, nbview) VALUES (1, 0, 0)");
        // The cast from a blob to text keeps the bytes unchecked, which is how text that is no
        // UTF-8 gets into the file.
        file.ExecuteUpdate("INSERT INTO kanji VALUES (1, CAST(x'e78cab' AS TEXT))");
        file.ExecuteUpdate("INSERT INTO hirakata VALUES (1, CAST(x'e381ade3819300' AS TEXT))");
        file.ExecuteUpdate("INSERT INTO english VALUES (1, CAST(x'6361ff74' AS TEXT))");
        file.ExecuteUpdate("INSERT INTO category VALUES (1, '&n;')");
        file.Close();
    }
    {
        // The block closes the store before the file is removed.
        WordDatabase db;
        db.Open(path);
        const CardData card = ReadCard(db, 1);
        ASSERT_EQ(card.content.glosses.size(), 1u);
        EXPECT_EQ(card.content.glosses[0], wxString(L"ca\uFFFDt"));
        ASSERT_EQ(card.content.readings.size(), 1u);
        EXPECT_EQ(card.content.readings[0], wxString(L"ねこ\uFFFD"));
        ASSERT_EQ(card.content.writtenForms.size(), 1u);
        EXPECT_EQ(card.content.writtenForms[0], wxString(L"猫"));
    }
    RemoveScratchDatabase(path);
}

} // namespace
