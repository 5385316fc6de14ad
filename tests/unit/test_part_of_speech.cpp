// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/PartOfSpeech.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

// Builds a fresh table with one fill. Each test calls this for its own copy, so nothing that a
// lookup might do to one table can reach another test.
CategoryTable FilledTable()
{
    CategoryTable table;
    FillCategoryTable(table);
    return table;
}

// Checks the filled table against partsOfSpeech, the array that the loop below walks. A wrong code
// in that array would agree with itself here; the written-out list in the next test is what
// catches it.
TEST(PartOfSpeech, FillsFiftyFourDescriptionsWithDistinctCodes)
{
    const CategoryTable table = FilledTable();
    // A plain number rather than the array's size, so that adding or dropping a description fails
    // until the counts and the list below are brought up to date.
    EXPECT_EQ(table.size(), 54u);

    // A set keeps equal codes once, so its size after the loop is the number of distinct codes.
    // Two descriptions sharing one code would leave 53.
    std::set<wxString> codes;
    for (const PartOfSpeech& entry : partsOfSpeech) {
        SCOPED_TRACE(entry.description);
        const wxString code = CategoryCodeFor(table, entry.description);
        EXPECT_EQ(code, entry.code);
        // Codes are joined into statements unescaped: they must be entity
        // references and never hold a quote.
        EXPECT_TRUE(code.StartsWith("&"));
        EXPECT_TRUE(code.EndsWith(";"));
        // In SQL a single quote ends a string literal, so a code holding one would cut its
        // statement short.
        EXPECT_EQ(code.find('\''), wxString::npos);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 54u);
}

// Every description of the table with its code, in the table's order.
TEST(PartOfSpeech, EachDescriptionGivesItsCode)
{
    const CategoryTable table = FilledTable();
    const struct {
        const char* label;
        const char* code;
    } cases[] = {
        {"Noun or verb acting prenominally", "&adj-f;"},
        {"Adjective (keiyoushi)", "&adj-i;"},
        {"Adjectival nouns or quasi-adjectives (keiyodoshi)", "&adj-na;"},
        {"Nouns which may take the genitive case particle 'no'", "&adj-no;"},
        {"Pre-noun adjectival (rentaishi)", "&adj-pn;"},
        {"'taru' adjective", "&adj-t;"},
        {"Adverb taking the 'to' particle", "&adv-to;"},
        {"Adverb (fukushi)", "&adv;"},
        {"Auxiliary", "&aux;"},
        {"Auxiliary verb", "&aux-v;"},
        {"Auxiliary adjective", "&aux-adj;"},
        {"Conjunction", "&conj;"},
        {"Counter", "&ctr;"},
        {"Expressions (phrases, clauses, etc.)", "&exp;"},
        {"Interjection (kandoushi)", "&int;"},
        {"Noun (common) (futsuumeishi)", "&n;"},
        {"Adverbial noun (fukushitekimeishi)", "&n-adv;"},
        {"Noun, used as a suffix", "&n-suf;"},
        {"Noun, used as a prefix", "&n-pref;"},
        {"Noun (temporal) (jisoumeishi)", "&n-t;"},
        {"Numeric", "&num;"},
        {"Pronoun", "&pn;"},
        {"Prefix", "&pref;"},
        {"Particle", "&prt;"},
        {"Suffix", "&suf;"},
        {"Ichidan verb", "&v1;"},
        {"Nidan verb with 'u' ending (archaic)", "&v2a-s;"},
        {"Yondan verb with 'hu/fu' ending (archaic)", "&v4h;"},
        {"Yondan verb with 'ru' ending (archaic)", "&v4r;"},
        {"Godan verb (not completely classified)", "&v5;"},
        {"Godan verb - -aru special class", "&v5aru;"},
        {"Godan verb with 'bu' ending", "&v5b;"},
        {"Godan verb with 'gu' ending", "&v5g;"},
        {"Godan verb with 'ku' ending", "&v5k;"},
        {"Godan verb - Iku/Yuku special class", "&v5k-s;"},
        {"Godan verb with 'mu' ending", "&v5m;"},
        {"Godan verb with 'nu' ending", "&v5n;"},
        {"Godan verb with 'ru' ending", "&v5r;"},
        {"Godan verb with 'ru' ending (irregular verb)", "&v5r-i;"},
        {"Godan verb with 'su' ending", "&v5s;"},
        {"Godan verb with 'tsu' ending", "&v5t;"},
        {"Godan verb with 'u' ending", "&v5u;"},
        {"Godan verb with 'u' ending (special class)", "&v5u-s;"},
        {"Godan verb - Uru old class verb (old form of Eru)", "&v5uru;"},
        {"Godan verb with 'zu' ending", "&v5z;"},
        {"Ichidan verb - zuru verb (alternative form of -jiru verbs)", "&vz;"},
        {"Intransitive verb", "&vi;"},
        {"Kuru verb - special class", "&vk;"},
        {"Irregular nu verb", "&vn;"},
        {"Irregular ru verb, plain form ends with -ri", "&vr;"},
        {"Noun or participle which takes the aux. verb suru", "&vs;"},
        {"Suru verb - special class", "&vs-s;"},
        {"Suru verb - irregular", "&vs-i;"},
        {"Transitive verb", "&vt;"},
    };
    // Guards the list itself: the loop below checks just the rows it is given, so a row left out
    // would otherwise pass unnoticed.
    EXPECT_EQ(std::size(cases), 54u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CategoryCodeFor(table, c.label), c.code);
    }
    // The constant must stay equal to the code that "Noun (common) (futsuumeishi)" gets in the
    // list above. EXPECT_STREQ compares the characters, where EXPECT_EQ on two C strings would
    // compare addresses.
    EXPECT_STREQ(commonNounCode, "&n;");
}

TEST(PartOfSpeech, LabelsThatDifferInAnyCharacterAreNotFound)
{
    const CategoryTable table = FilledTable();
    // Variations on one real description: other case, a space at either end, a shortened text. The
    // last two are a code in place of a description, and no text.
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
        // The quotes make a leading or trailing space, or an empty label, visible in a failure
        // message.
        SCOPED_TRACE(testing::Message() << '"' << label << '"');
        // A miss gives an empty string. It can't be confused with a hit, since every code in the
        // table begins with "&".
        EXPECT_EQ(CategoryCodeFor(table, label), wxString());
    }
}

TEST(PartOfSpeech, FailedLookupsChangeNoLaterResult)
{
    const CategoryTable table = FilledTable();
    EXPECT_EQ(CategoryCodeFor(table, "Transitive verbs"), wxString());
    EXPECT_EQ(CategoryCodeFor(table, ""), wxString());
    // This description is the start of the label that failed first, so a lookup that matched
    // loosely or remembered the miss would show here.
    EXPECT_EQ(CategoryCodeFor(table, "Transitive verb"), "&vt;");
    EXPECT_EQ(CategoryCodeFor(table, "Transitive verbs"), wxString());
    // Taken last, after misses on two different labels: a lookup that inserted what it did not
    // find, as operator[] of a standard map does, would give 56.
    EXPECT_EQ(table.size(), 54u);
}

} // namespace
