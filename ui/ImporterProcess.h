// SPDX-License-Identifier: GPL-3.0-or-later
// The importer (vokabo-import --progress-lines) run as a child process
// beside a live window: its progress records read from its standard error
// as they come ("progress PERCENT WORDS", then "index PERCENT" for the
// search index), the other lines it writes there kept to say what went
// wrong, and its end reported once. Used by the first start's window and by
// "Import dictionary…", the two places that build a word database while
// the learner watches.
#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

class wxProcess;

struct ImporterProgress {
    enum class Phase { words, searchIndex };
    Phase phase = Phase::words;
    int percent = 0;
    unsigned long words = 0; // words so far, in the words phase
};

// The line the learner reads for a progress record.
wxString DescribeProgress(const ImporterProgress& progress);

class ImporterProcess : public wxEvtHandler {
public:
    struct Handlers {
        std::function<void(const ImporterProgress&)> progress;
        // exitCode 0: the importer wrote its file; said: the other lines of
        // its standard error.
        std::function<void(int exitCode, const wxString& said)> ended;
    };
    explicit ImporterProcess(Handlers handlers);
    // A child still running is stopped (SIGTERM: the importer removes its
    // temporary file); the process object outlives us and goes with it.
    ~ImporterProcess() override;
    ImporterProcess(const ImporterProcess&) = delete;
    ImporterProcess& operator=(const ImporterProcess&) = delete;

    // False when the program could not be started.
    bool Start(const wxArrayString& command);
    // Asks the importer to stop; `ended` follows with its status.
    void Cancel();
    bool Running() const { return process != nullptr; }
    bool Cancelled() const { return cancelled; }

private:
    void ReadOutput();
    void OnEnded(int exitCode);

    Handlers handlers;
    wxTimer timer;
    std::unique_ptr<wxProcess> process;
    std::unique_ptr<wxProcess> finishedProcess;
    long pid = 0;
    std::string pending;
    wxString said;
    bool cancelled = false;
};
