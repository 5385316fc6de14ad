// SPDX-License-Identifier: GPL-3.0-or-later
// The open export: the progress TSV and the review log read back by a
// parser of the test's own, and the TSV carried by vokabo-import
// --keep-progress onto the full EDICT, every rating to its word.
#include "backup/Export.h"
#include "backup/Restore.h"
#include "store/Schema.h"
#include "tests/support/ScratchDatabase.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

// The file format as docs/export.md gives it, read without the program's
// code: cells split at tabs (or commas), lists at ';', "\x" for x.
std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> cells(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == separator)
            cells.emplace_back();
        else
            cells.back() += line[i];
    }
    return cells;
}

std::string ListOf(const std::string& cell)
{
    // Lists joined again by " | ", escapes undone, for comparison by eye.
    std::string text;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == ';')
            text += " | ";
        else if (cell[i] == '\\' && i + 1 < cell.size()) {
            const char next = cell[++i];
            text += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else
            text += cell[i];
    }
    return text;
}

std::vector<std::vector<std::string>> ReadTable(const std::string& text, char separator)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        rows.push_back(Split(line, separator));
    return rows;
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = NewScratchDatabasePath("vokabo-export-");
        wxSQLite3Database file;
        file.Open(path);
        CreateWordSchema(file);
        file.ExecuteUpdate(U(
            "INSERT INTO main (id, frequency_id, nbview) VALUES (1, 0, 0), (2, 3, 4), (3, 0, 2), (4, 1, 0);"
            "INSERT INTO kanji VALUES (2, '日本'), (2, '日夲'), (4, '猫');"
            "INSERT INTO hirakata VALUES (2, 'にほん'), (2, 'にっぽん'), (3, 'あら'), (4, 'ねこ'), (1, 'いぬ');"
            "INSERT INTO english VALUES (2, 'Japan'), (3, 'oh; ah'), (3, 'tab\there'), (4, 'cat'), (1, 'dog');"
            "INSERT INTO deleted_word VALUES (9, '消す\n消', 'けす', 1700000000);"
            // Word 3: new, the same day again, a later day with Again,
            // relearnt the same day, and once more that day.
            "INSERT INTO review_log (main_id, reviewed_at, grade, elapsed_days) VALUES"
            " (3, 1000, 3, 0), (3, 4600, 1, 0), (3, 90000, 1, 1), (3, 90600, 3, 0), (3, 91000, 4, 0),"
            " (4, 2000, 4, 0);"));
        file.Close();
        db.Open(path);
    }
    void TearDown() override { RemoveScratchDatabase(path); }

    wxString path;
    WordDatabase db;
};

TEST_F(ExportTest, TheProgressTsvHoldsTheRatedAndViewedWordsAndTheDeletedOnes)
{
    std::ostringstream out;
    const backup::ExportCounts counts = backup::ExportProgressTsv(db, out);
    EXPECT_EQ(counts.words, 3);
    EXPECT_EQ(counts.deletions, 1);
    const auto rows = ReadTable(out.str(), '\t');
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"entry", "written_forms", "readings", "rating", "views", "deleted_at",
                                                 "glosses"}));
    const std::vector<std::vector<std::string>> expected = {
        {"2", "日本 | 日夲", "にほん | にっぽん", "3", "4", "", "Japan"},
        {"3", "", "あら", "0", "2", "", "oh; ah | tab\there"},
        {"4", "猫", "ねこ", "1", "0", "", "cat"},
        {"9", "消す | 消", "けす", "0", "0", "1700000000", ""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(rows[i + 1].size(), 7u) << i;
        std::vector<std::string> read = rows[i + 1];
        for (const int list : {1, 2, 6})
            read[list] = ListOf(read[list]);
        EXPECT_EQ(read, expected[i]);
    }
}

TEST_F(ExportTest, TheReviewLogHasTheOptimizersColumnsAndStates)
{
    std::ostringstream out;
    EXPECT_EQ(backup::ExportReviewLogCsv(db, out).reviews, 6);
    const auto rows = ReadTable(out.str(), ',');
    const std::vector<std::vector<std::string>> expected = {
        {"card_id", "review_time", "review_rating", "review_state", "review_duration"},
        {"3", "1000000", "3", "0", ""},  {"4", "2000000", "4", "0", ""},  {"3", "4600000", "1", "1", ""},
        {"3", "90000000", "1", "2", ""}, {"3", "90600000", "3", "3", ""}, {"3", "91000000", "4", "1", ""},
    };
    EXPECT_EQ(rows, expected);
}

// The figure: on the full Debian EDICT, a third of the words rated and
// viewed and 300 deleted, exported, then imported anew with the export as
// OLD; every word's rating and views, told by its texts, must come back.
TEST(ExportOnTheFullDictionary, KeepProgressCarriesEveryRatingOfTheTsvToItsWord)
{
    const wxString importer = wxString(VOKABO_BINARY_DIR) + "/tools/import/vokabo-import";
    if (!wxFileExists(backup::installedDictionary) || !wxFileExists(importer))
        GTEST_SKIP() << "needs the edict package and the built importer";
    const wxString folder = wxFileName::CreateTempFileName("vokabo-full-export-");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString before = folder + "/before.sqlite", tsv = folder + "/progress.tsv", after = folder + "/after.sqlite";
    ASSERT_EQ(backup::RunImporter({importer, "--quiet", backup::installedDictionary, before}).exitStatus, 0);
    {
        wxSQLite3Database file;
        file.Open(before);
        file.ExecuteUpdate("UPDATE main SET frequency_id = id % 4 + 1, nbview = id % 7 WHERE id % 3 = 0");
        // Deleted as the program deletes: the record, and the word's rows gone.
        file.ExecuteUpdate("INSERT INTO deleted_word SELECT m.id, coalesce((SELECT group_concat(kanji, char(10)) FROM "
                           "kanji WHERE main_id = m.id), ''), (SELECT group_concat(hirakata, char(10)) FROM hirakata "
                           "WHERE main_id = m.id), 1700000000 FROM main m WHERE m.id % 733 = 1");
        for (const char* table : {"kanji", "hirakata", "english", "category"})
            file.ExecuteUpdate(wxString::Format("DELETE FROM %s WHERE main_id IN (SELECT main_id FROM deleted_word)", table));
        file.ExecuteUpdate("DELETE FROM main WHERE id IN (SELECT main_id FROM deleted_word)");
        file.Close();
    }
    {
        WordDatabase db;
        db.Open(before);
        std::ofstream out(tsv.fn_str());
        backup::ExportProgressTsv(db, out);
    }
    const backup::ImporterRun run =
        backup::RunImporter({importer, "--keep-progress", tsv, backup::installedDictionary, after});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::cout << backup::CarriedSummary(run.output).utf8_string() << "\n";

    // Each word by its texts: written forms, readings and glosses.
    const auto progressByContent = [](const wxString& file) {
        WordDatabase db;
        db.Open(file);
        std::map<wxString, wxString> progress;
        db.ForEachRow("SELECT coalesce((SELECT group_concat(kanji, ';') FROM kanji WHERE main_id = m.id), '') || '/' || "
                      "coalesce((SELECT group_concat(hirakata, ';') FROM hirakata WHERE main_id = m.id), '') || '/' || "
                      "coalesce((SELECT group_concat(english, ';') FROM english WHERE main_id = m.id), ''), "
                      "m.frequency_id || ':' || m.nbview FROM main m",
                      {}, [&](const SqlRow& row) { progress[row.Text(0)] = row.Text(1); });
        return progress;
    };
    const std::map<wxString, wxString> expected = progressByContent(before);
    const std::map<wxString, wxString> got = progressByContent(after);
    long long rated = 0, wrong = 0;
    for (const auto& [content, progress] : expected) {
        rated += progress != "0:0";
        const auto found = got.find(content);
        wrong += found == got.end() || found->second != progress;
    }
    std::cout << rated << " words rated or viewed, " << wrong << " with another rating after the import\n";
    EXPECT_EQ(rated, 73448);
    EXPECT_EQ(wrong, 0);
    // The deleted words stay deleted but for a few homographs (a record
    // holds no glosses, and the TSV names no dictionary file), which come
    // back as one word each.
    WordDatabase afterDb;
    afterDb.Open(after);
    long long deleted = 0;
    afterDb.ForEachRow("SELECT count(*) FROM deleted_word", {}, [&](const SqlRow& row) { deleted = row.Int64(0); });
    const long long deletedBefore = 220644 / 733 + 1;
    std::cout << deleted << " of " << deletedBefore << " deleted words stay deleted\n";
    EXPECT_GE(deleted, deletedBefore - 5);
    EXPECT_EQ(got.size(), expected.size() + static_cast<std::size_t>(deletedBefore - deleted));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace
