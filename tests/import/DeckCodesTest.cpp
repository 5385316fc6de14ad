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

} // namespace
