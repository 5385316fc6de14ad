#include "deck/PartOfSpeech.h"

#include <gtest/gtest.h>

#include <set>

namespace {

CategoryTable FilledTable()
{
    CategoryTable table;
    FillCategoryTable(table);
    return table;
}

TEST(PartOfSpeech, FillsFiftyFourDescriptionsWithDistinctCodes)
{
    const CategoryTable table = FilledTable();
    EXPECT_EQ(table.size(), 54u);

    std::set<wxString> codes;
    for (const PartOfSpeech& entry : partsOfSpeech) {
        SCOPED_TRACE(entry.description);
        const wxString code = CategoryCodeFor(table, entry.description);
        EXPECT_EQ(code, entry.code);
        // Codes are joined into statements unescaped: they must be entity
        // references and never hold a quote.
        EXPECT_TRUE(code.StartsWith("&"));
        EXPECT_TRUE(code.EndsWith(";"));
        EXPECT_EQ(code.find('\''), wxString::npos);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 54u);
}

TEST(PartOfSpeech, KnownDescriptionsGiveTheirCodes)
{
    const CategoryTable table = FilledTable();
    const struct {
        const char* label;
        const char* code;
    } cases[] = {
        {"Noun (common) (futsuumeishi)", "&n;"},
        {"Transitive verb", "&vt;"},
        {"Godan verb - Iku/Yuku special class", "&v5k-s;"},
        {"Godan verb - -aru special class", "&v5aru;"},
        {"Noun or participle which takes the aux. verb suru", "&vs;"},
        {"Nouns which may take the genitive case particle 'no'", "&adj-no;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CategoryCodeFor(table, c.label), c.code);
    }
    EXPECT_STREQ(commonNounCode, "&n;");
}

TEST(PartOfSpeech, LabelsThatDifferInAnyCharacterAreNotFound)
{
    const CategoryTable table = FilledTable();
    const char* const labels[] = {
        "noun (common) (futsuumeishi)",
        "Noun (common) (futsuumeishi) ",
        " Noun (common) (futsuumeishi)",
        "Noun (common)",
        "NOUN (COMMON) (FUTSUUMEISHI)",
        "&n;",
        "",
    };
    for (const char* label : labels) {
        SCOPED_TRACE(testing::Message() << '"' << label << '"');
        EXPECT_EQ(CategoryCodeFor(table, label), wxString());
    }
}

TEST(PartOfSpeech, FailedLookupsChangeNoLaterResult)
{
    const CategoryTable table = FilledTable();
    EXPECT_EQ(CategoryCodeFor(table, "Transitive verbs"), wxString());
    EXPECT_EQ(CategoryCodeFor(table, ""), wxString());
    EXPECT_EQ(CategoryCodeFor(table, "Transitive verb"), "&vt;");
    EXPECT_EQ(CategoryCodeFor(table, "Transitive verbs"), wxString());
    EXPECT_EQ(table.size(), 54u);
}

} // namespace
