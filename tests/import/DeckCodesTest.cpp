// SPDX-License-Identifier: GPL-3.0-or-later
// The importer's part-of-speech codes against the program's own 54: every
// code the category choice offers is one the importer writes as it stands,
// and every code it maps goes to one of them.
#include "tools/import/CategoryMap.h"

#include "deck/PartOfSpeech.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<std::string> ProgramCodes()
{
    std::set<std::string> codes;
    for (const PartOfSpeech& entry : partsOfSpeech)
        codes.insert(entry.code);
    return codes;
}

TEST(DeckCodes, EachOfTheProgramsCodesIsADeckCodeOfTheImporter)
{
    const std::set<std::string> program = ProgramCodes();
    ASSERT_EQ(program.size(), 54u);
    for (const std::string& code : program) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(dictimport::IsDeckCode(code));
        const dictimport::WordCodes mapped = dictimport::MapWordCodes({code});
        EXPECT_EQ(mapped.deckCodes, std::vector<std::string>{code});
        EXPECT_TRUE(mapped.mapped.empty());
    }
}

TEST(DeckCodes, CodesOutsideTheProgramsGoToOneOfThem)
{
    const std::set<std::string> program = ProgramCodes();
    for (const char* code : {"&adj-ix;", "&adj-ku;", "&adj-nari;", "&v1-s;", "&vs-c;", "&v2a-k;", "&v2r-s;",
                             "&v4k;", "&cop;", "&n-pr;", "&adv-n;", "&unc;"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(dictimport::IsDeckCode(code));
        for (const std::string& deckCode : dictimport::MapWordCodes({code}).deckCodes)
            EXPECT_EQ(program.count(deckCode), 1u) << deckCode;
    }
}

// The table of nearest codes in docs/importer.md, row by row, with JMdict's
// nidan codes spelt out (all but &v2a-s;, which is among the 54): each code
// goes to the deck the table names, and is kept beside it as given.
TEST(DeckCodes, EachCodeOfTheDocumentedTableGoesToTheDeckItNames)
{
    const std::pair<const char*, const char*> table[] = {
        {"&adj-ix;", "&adj-i;"}, {"&adj-ku;", "&adj-i;"}, {"&adj-shiku;", "&adj-i;"}, {"&adj-kari;", "&adj-i;"},
        {"&adj;", "&adj-i;"}, {"&adj-nari;", "&adj-na;"}, {"&adv-n;", "&n-adv;"}, {"&n-pr;", "&n;"},
        {"&cop;", "&aux-v;"}, {"&cop-da;", "&aux-v;"}, {"&v1-s;", "&v1;"}, {"&vs-c;", "&vs;"},
        {"&v2b-k;", "&v1;"}, {"&v2b-s;", "&v1;"}, {"&v2d-k;", "&v1;"}, {"&v2d-s;", "&v1;"},
        {"&v2g-k;", "&v1;"}, {"&v2g-s;", "&v1;"}, {"&v2h-k;", "&v1;"}, {"&v2h-s;", "&v1;"},
        {"&v2k-k;", "&v1;"}, {"&v2k-s;", "&v1;"}, {"&v2m-k;", "&v1;"}, {"&v2m-s;", "&v1;"},
        {"&v2n-s;", "&v1;"}, {"&v2r-k;", "&v1;"}, {"&v2r-s;", "&v1;"}, {"&v2s-s;", "&v1;"},
        {"&v2t-k;", "&v1;"}, {"&v2t-s;", "&v1;"}, {"&v2w-s;", "&v1;"}, {"&v2y-k;", "&v1;"},
        {"&v2y-s;", "&v1;"}, {"&v2z-s;", "&v1;"},
        {"&v4b;", "&v5b;"}, {"&v4g;", "&v5g;"}, {"&v4k;", "&v5k;"}, {"&v4m;", "&v5m;"}, {"&v4n;", "&v5n;"},
        {"&v4s;", "&v5s;"}, {"&v4t;", "&v5t;"},
        {"&v-unspec;", "&v5;"}, {"&iv;", "&v5;"},
    };
    const std::set<std::string> program = ProgramCodes();
    for (const auto& [code, deck] : table) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(dictimport::IsDeckCode(code));
        ASSERT_EQ(program.count(deck), 1u) << "the table names a deck the program lacks: " << deck;
        EXPECT_EQ(dictimport::NearestDeckCode(code), deck);
        const dictimport::WordCodes mapped = dictimport::MapWordCodes({code});
        EXPECT_EQ(mapped.deckCodes, std::vector<std::string>{deck});
        ASSERT_EQ(mapped.mapped.size(), 1u);
        EXPECT_EQ(mapped.mapped.front().first, code);
        EXPECT_EQ(mapped.mapped.front().second, deck);
        // Beside a code of the 54, the word has both decks, each once.
        const dictimport::WordCodes withNoun = dictimport::MapWordCodes({"&n;", code, code});
        std::vector<std::string> expected = {"&n;"};
        if (std::string(deck) != "&n;")
            expected.push_back(deck);
        EXPECT_EQ(withNoun.deckCodes, expected);
    }

    // &unc; names no class: nothing beside another code, the general deck
    // for a word with no other.
    EXPECT_EQ(dictimport::NearestDeckCode("&unc;"), "");
    EXPECT_EQ(dictimport::MapWordCodes({"&unc;", "&v5k;"}).deckCodes, std::vector<std::string>{"&v5k;"});
    EXPECT_EQ(dictimport::MapWordCodes({"&unc;"}).deckCodes, std::vector<std::string>{"&n;"});
}

} // namespace
