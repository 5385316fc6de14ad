// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the small development word database from resources/sample_words.tsv:
//   make_sample_db WORDS.tsv OUT.sqlite [KANJIDIC2]
// Lines are: id, written forms, readings, glosses (each list split by ';'),
// part-of-speech codes (split by ','), and optionally the priority marks
// as JMdict or EDICT give them (split by ' ', "news1 nf02" or "P"), which
// the importer's rule turns into a row of table priority; '#' starts a
// comment line. The frequency rank (word_rank) follows the importer's rule
// without its signal files, so that the sample is the same on every machine;
// the file gets the search index too, built on those ranks, as the
// importer's files do. The file is marked as the sample
// (store/WordSource.h). With KANJIDIC2 (when kanjidic-xml is installed) it
// gets the kanji tables for the kanji its words have.
#include "search/SearchIndex.h"
#include "store/Priority.h"
#include "store/Schema.h"
#include "tools/import/DictionaryWord.h"
#include "tools/import/KanjiTables.h"
#include "tools/import/WordRank.h"

#include <wx/init.h>
#include <wx/filefn.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The kanji of the file's written forms, from KANJIDIC2.
void WriteSampleKanji(sqlite3* db, const std::string& kanjidic)
{
    std::unordered_set<char32_t> used;
    {
        dictimport::Statement forms(db, "SELECT kanji FROM kanji");
        while (forms.NextRow())
            for (const wxUniChar c : wxString::FromUTF8(forms.Text(0)))
                used.insert(static_cast<char32_t>(c.GetValue()));
    }
    std::vector<dictimport::KanjiEntry> kanji = dictimport::ReadKanjidic(kanjidic);
    kanji.erase(std::remove_if(kanji.begin(), kanji.end(),
                               [&used](const dictimport::KanjiEntry& entry) { return used.count(entry.literal) == 0; }),
                kanji.end());
    dictimport::Exec(db, "BEGIN");
    dictimport::WriteKanjiTables(db, kanji);
    dictimport::Exec(db, "COMMIT");
}

void InsertAll(wxSQLite3Database& db, long id, const wxString& list, const wxString& separators,
               const char* sql)
{
    wxSQLite3Statement insert = db.PrepareStatement(sql);
    wxStringTokenizer items(list, separators, wxTOKEN_STRTOK);
    while (items.HasMoreTokens()) {
        insert.Bind(1, wxLongLong(id));
        insert.Bind(2, items.GetNextToken());
        insert.ExecuteUpdate();
        insert.Reset();
    }
}

void InsertPriority(wxSQLite3Database& db, long id, const wxString& marks)
{
    std::vector<std::string> tags;
    for (const wxString& tag : wxSplit(marks, ' ', 0))
        if (!tag.empty())
            tags.push_back(tag.utf8_string());
    const int rank = PriorityRank(tags);
    if (rank == 0)
        return;
    wxSQLite3Statement insert = db.PrepareStatement("INSERT INTO priority (main_id, rank, tags) VALUES (?, ?, ?)");
    insert.Bind(1, wxLongLong(id));
    insert.Bind(2, rank);
    insert.Bind(3, wxJoin(wxSplit(marks, ' ', 0), ' ', 0));
    insert.ExecuteUpdate();
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: make_sample_db WORDS.tsv OUT.sqlite [KANJIDIC2]\n";
        return 2;
    }
    wxTextFile words;
    if (!words.Open(wxString::FromUTF8(argv[1]), wxConvUTF8)) {
        std::cerr << "make_sample_db: cannot read " << argv[1] << "\n";
        return 1;
    }
    const wxString out = wxString::FromUTF8(argv[2]);
    const wxString temp = out + ".tmp";
    if (wxFileExists(temp))
        wxRemoveFile(temp);
    try {
        wxSQLite3Database db;
        db.Open(temp);
        CreateWordSchema(db);
        db.Begin();
        for (wxString line = words.GetFirstLine(); !words.Eof(); line = words.GetNextLine()) {
            if (line.empty() || line.StartsWith("#"))
                continue;
            const wxArrayString fields = wxSplit(line, '\t', 0);
            long id = 0;
            if (fields.size() < 5 || fields.size() > 6 || !fields[0].ToLong(&id)) {
                std::cerr << "make_sample_db: bad line " << words.GetCurrentLine() + 1 << "\n";
                return 1;
            }
            db.ExecuteUpdate(wxString::Format("INSERT INTO main (id) VALUES (%ld)", id));
            InsertAll(db, id, fields[1], ";", "INSERT INTO kanji (main_id, kanji) VALUES (?, ?)");
            InsertAll(db, id, fields[2], ";", "INSERT INTO hirakata (main_id, hirakata) VALUES (?, ?)");
            InsertAll(db, id, fields[3], ";", "INSERT INTO english (main_id, english) VALUES (?, ?)");
            InsertAll(db, id, fields[4], ",", "INSERT INTO category (main_id, category) VALUES (?, ?)");
            if (fields.size() == 6)
                InsertPriority(db, id, fields[5]);
        }
        // Marked as the sample, in the table where the importer says where
        // its words came from: a later start offers the full dictionary
        // (store/WordSource.h), and an import replaces the mark.
        db.ExecuteUpdate("CREATE TABLE dictionary_source (format TEXT NOT NULL, ids TEXT NOT NULL, "
                         "file TEXT NOT NULL, imported TEXT NOT NULL)");
        db.ExecuteUpdate("INSERT INTO dictionary_source VALUES ('sample', 'line', 'sample_words.tsv', '')");
        db.Commit();
        db.Close();
        {
            const dictimport::SqliteConnection ranked =
                dictimport::OpenSqlite(temp.utf8_string(), SQLITE_OPEN_READWRITE);
            dictimport::WriteWordRank(ranked.get(), dictimport::RankSources{});
            if (argc == 4)
                WriteSampleKanji(ranked.get(), argv[3]);
        }
        WordDatabase words;
        words.Open(temp, WordDatabase::OpenMode::readWriteKeepingJournal);
        search::BuildSearchIndex(words);
    } catch (const wxSQLite3Exception& e) {
        std::cerr << "make_sample_db: " << e.GetMessage().utf8_string() << "\n";
        return 1;
    } catch (const dictimport::SqliteError& e) {
        std::cerr << "make_sample_db: " << e.what() << "\n";
        return 1;
    } catch (const dictimport::ImportError& e) {
        std::cerr << "make_sample_db: " << e.what() << "\n";
        return 1;
    } catch (const StoreError& e) {
        std::cerr << "make_sample_db: " << e.Message().utf8_string() << "\n";
        return 1;
    }
    if (!wxRenameFile(temp, out, true)) {
        std::cerr << "make_sample_db: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
