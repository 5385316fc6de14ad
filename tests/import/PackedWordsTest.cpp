// SPDX-License-Identifier: GPL-3.0-or-later
// The update's packed word texts: each word gets its own texts in the order
// of their rows, whatever the order the rows of several words lie in.
#include "tests/import/ImportTestSupport.h"
#include "tools/import/PackedWords.h"

#include <algorithm>

namespace importtest {
namespace {

using dictimport::PackedWords;
using dictimport::WordText;

Texts Described(const WordText& word)
{
    Texts described;
    for (const auto* texts : {&word.writtenForms, &word.readings, &word.glosses}) {
        std::string joined;
        for (const std::string& text : *texts)
            joined += (joined.empty() ? "" : ",") + text;
        described.push_back(joined);
    }
    return described;
}

TEST(PackedWordsTest, EachWordHasItsTextsInTheOrderOfTheirRowsWhereverTheyLie)
{
    ScratchFolder folder;
    const std::string database = folder / "words.sqlite";
    // Word 7's rows before, between and after word 3's; word 9 in kana
    // only; a gloss of a word that is not in main.
    Execute(database, "CREATE TABLE main (id INTEGER PRIMARY KEY);"
                      "CREATE TABLE kanji (main_id INTEGER, kanji TEXT);"
                      "CREATE TABLE hirakata (main_id INTEGER, hirakata TEXT);"
                      "CREATE TABLE english (main_id INTEGER, english TEXT);"
                      "INSERT INTO main VALUES (3), (7), (9);"
                      "INSERT INTO kanji VALUES (7, '日本'), (3, '猫'), (7, '日ノ本');"
                      "INSERT INTO hirakata VALUES (3, 'ねこ'), (7, 'にほん'), (9, 'ヽ'), (7, 'にっぽん');"
                      "INSERT INTO english VALUES (7, 'Japan'), (5, 'stray'), (3, 'cat'), (9, 'repetition mark'), "
                      "(3, 'feline'), (7, 'Nippon'), (3, '');");
    const dictimport::SqliteConnection db = dictimport::OpenSqlite(database, SQLITE_OPEN_READONLY);
    PackedWords words = PackedWords::Read(db.get());

    EXPECT_EQ(words.Size(), 3u);
    EXPECT_EQ(Described(words.At(3)), (Texts{"猫", "ねこ", "cat,feline,"}));
    EXPECT_EQ(Described(words.At(7)), (Texts{"日本,日ノ本", "にほん,にっぽん", "Japan,Nippon"}));
    EXPECT_EQ(Described(words.At(9)), (Texts{"", "ヽ", "repetition mark"}));
    EXPECT_FALSE(words.Has(5));

    // Visited with one WordText for all: a word with fewer texts than the
    // one before keeps none of its.
    std::vector<std::pair<long long, Texts>> visited;
    words.ForEach([&](long long id, const WordText& word) { visited.emplace_back(id, Described(word)); });
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::pair<long long, Texts>>{{3, {"猫", "ねこ", "cat,feline,"}},
                                                                 {7, {"日本,日ノ本", "にほん,にっぽん", "Japan,Nippon"}},
                                                                 {9, {"", "ヽ", "repetition mark"}}}));

    words.Erase(7);
    EXPECT_FALSE(words.Has(7));
    EXPECT_EQ(words.Size(), 2u);
    EXPECT_THROW(words.At(7), std::out_of_range);
    EXPECT_EQ(Described(words.At(9)), (Texts{"", "ヽ", "repetition mark"}));
}

} // namespace
} // namespace importtest
