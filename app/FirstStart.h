// SPDX-License-Identifier: GPL-3.0-or-later
// The first start in a data folder without a word database, and the start
// that finds the sample words while a dictionary is installed: the word
// database is built by vokabo-import, run as a child process whose
// progress lines (--progress-lines) a window of its own shows, so that the
// learner sees what happens and the window stays live. Without a
// dictionary, or when the build fails, the window says so and what to do,
// and offers the sample words meanwhile.
//
// This is the one place that runs the first import: the launcher
// (packaging/vokabo-launch) and ./run.sh leave it to the program.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// The files the first start needs, found from the program's own place:
// installed (lib/vokabo/vokabo beside bin/ and share/vokabo/) or in the
// build folder (app/vokabo beside tools/import/). Empty when not found.
struct FirstStartFiles {
    wxString importer;
    wxString sample;
    wxString dictionary; // Debian's EDICT, when the edict package is installed
};

FirstStartFiles FindFirstStartFiles();

enum class KeepProgress { no, fromTarget };

// The importer's command line. The one place where a signal file the
// importer can add (a KANJIDIC file, an ipadic folder, when installed)
// is to be passed.
wxArrayString ImporterCommand(const FirstStartFiles& files, const wxString& target, KeepProgress keep);

// How the first start ends: with a word database in place (the dictionary's
// or the sample's), or with the learner quitting.
enum class FirstStartEnd { studyWords, quit };

// Opens the first start's window when the working directory has no word
// database (true: `then` is called once it has closed), or offers the full
// dictionary when the database holds the sample words and a dictionary is
// installed; false when neither applies and the program goes on at once.
bool BeginFirstStart(const std::function<void(FirstStartEnd)>& then);
