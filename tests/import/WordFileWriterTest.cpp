// SPDX-License-Identifier: GPL-3.0-or-later
// The writer refuses a word whose id it has written already, however many
// words came before: its table of ids grows past the full dictionaries'.
#include "tests/import/ImportTestSupport.h"
#include "tools/import/WordFileWriter.h"

namespace importtest {
namespace {

TEST(WordFileWriter, RefusesATakenIdAlsoAfterItsTableOfIdsGrew)
{
    ScratchFolder folder;
    const std::string path = folder / "dict.sqlite";
    dictimport::WordFileWriter writer(path);
    const auto word = [](long long id) {
        dictimport::DictionaryWord w;
        w.id = id;
        w.glosses = {"g"};
        return w;
    };
    // Past the 300,000 ids the table is made for, with ids far apart and
    // negative ones (a file's entry numbers past 2^31 read back as such).
    constexpr long long count = 400000;
    for (long long n = 0; n < count; ++n)
        ASSERT_TRUE(writer.AddWord(word(n % 2 == 0 ? n * 4099 : -n))) << n;
    for (const long long taken : {0LL, 4099LL * 2, -1LL, -399999LL, 4099LL * 399998})
        EXPECT_FALSE(writer.AddWord(word(taken))) << taken;
    for (const long long free : {1LL, 4099LL * 3, -2LL, -400001LL})
        EXPECT_TRUE(writer.AddWord(word(free))) << free;
    EXPECT_EQ(writer.Counts().words, static_cast<std::uint64_t>(count + 4));
    writer.Finish(dictimport::SourceRecord{"EDICT", "edict", false});
    EXPECT_EQ(Rows(path, "SELECT count(*) FROM main"), (Texts{std::to_string(count + 4)}));
}

} // namespace
} // namespace importtest
