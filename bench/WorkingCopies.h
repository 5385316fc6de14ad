// SPDX-License-Identifier: GPL-3.0-or-later
// Throw-away copies of a word database for the benchmarks, so that view
// counts, ratings and deletions never touch the file they were made from.
#pragma once

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <string>
#include <vector>

class WorkingCopies {
public:
    // Makes a folder beside source (same disk, so commits cost what they cost
    // for the learner) and removes it again on destruction.
    explicit WorkingCopies(const std::string& source);
    ~WorkingCopies();
    WorkingCopies(const WorkingCopies&) = delete;
    WorkingCopies& operator=(const WorkingCopies&) = delete;

    // A copy exactly as imported: every table and index.
    std::string Indexed(const std::string& name);
    // A copy without any index except the rowid of main: the plain tables.
    std::string WithoutIndexes(const std::string& name);

    const std::string& Folder() const { return folder; }

private:
    std::string Copy(const std::string& name);

    std::string source;
    std::string folder;
};

// Sets a connection's journal: "WAL" or "DELETE" (the rollback journal),
// always with synchronous=FULL. Throws wxSQLite3Exception.
void UseJournal(wxSQLite3Database& db, const char* mode);

// All rows of one word, saved so that a benchmark can delete the word and
// put it back exactly as it was between two timed deletions.
class SavedWord {
public:
    SavedWord(wxSQLite3Database& db, int wordId);
    void Restore(wxSQLite3Database& db) const;

private:
    struct Texts {
        const char* table;
        const char* column;
        std::vector<wxString> values;
    };

    int wordId;
    bool hasMain = false;
    int rating = 0;
    int views = 0;
    std::vector<Texts> texts;
};
