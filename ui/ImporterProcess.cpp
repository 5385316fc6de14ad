// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ImporterProcess.h"

#include <wx/process.h>
#include <wx/utils.h>
#include <wx/translation.h>

#include <vector>

namespace {

// "progress PERCENT WORDS", as vokabo-import --progress-lines writes it.
bool ReadWordsRecord(const std::string& line, ImporterProgress& record)
{
    // The 0 turns off wxSplit's escape character. "progress 40 1200" gives three fields; a second
    // space in a row would add an empty one and the line would not count as a record.
    const wxArrayString fields = wxSplit(wxString::FromUTF8(line), ' ', 0);
    long percent = 0;
    if (fields.size() != 3 || fields[0] != "progress" || !fields[1].ToLong(&percent) ||
        !fields[2].ToULong(&record.words))
        return false;
    record.phase = ImporterProgress::Phase::words;
    record.percent = static_cast<int>(percent);
    return true;
}

// "index PERCENT": the search index, the build's last phase.
bool ReadIndexRecord(const std::string& line, ImporterProgress& record)
{
    const wxArrayString fields = wxSplit(wxString::FromUTF8(line), ' ', 0);
    long percent = 0;
    if (fields.size() != 2 || fields[0] != "index" || !fields[1].ToLong(&percent))
        return false;
    record.phase = ImporterProgress::Phase::searchIndex;
    record.percent = static_cast<int>(percent);
    return true;
}

} // namespace

wxString DescribeProgress(const ImporterProgress& progress)
{
    if (progress.phase == ImporterProgress::Phase::searchIndex)
        return wxString::Format(_("Preparing the search index... %d%%"), progress.percent);
    // Both formats take the same two arguments, so only the words change: 40 and 1200 read "40%,
    // 1200 words so far", and from 100 on the other text is used.
    return wxString::Format(progress.percent < 100 ? _("%d%%, %lu words so far")
                                                   : _("%d%%, %lu words; finishing the word list..."),
                            progress.percent, progress.words);
}

ImporterProcess::ImporterProcess(Handlers handlers) : handlers(std::move(handlers)), timer(this)
{
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ReadOutput(); });
    // Handling this event also keeps the wxProcess from deleting itself, as it does when nobody
    // handles its end, so the unique_ptr stays its owner.
    Bind(wxEVT_END_PROCESS, [this](wxProcessEvent& event) { OnEnded(event.GetExitCode()); });
}

ImporterProcess::~ImporterProcess()
{
    timer.Stop();
    if (process) {
        // Detach comes first: the end event then no longer goes to this destroyed handler, and the
        // wxProcess deletes itself when the child ends. That is why release() must follow, or it
        // would be deleted twice.
        process->Detach();
        wxProcess::Kill(pid, wxSIGTERM);
        process.release();
    }
}

bool ImporterProcess::Start(const wxArrayString& command)
{
    // Owns the UTF-8 bytes argv points into. It is filled completely before the first c_str() is
    // taken, as growing the vector can move the strings and leave the pointers dangling.
    std::vector<std::string> words;
    for (const wxString& word : command)
        words.push_back(word.utf8_string());
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    // wxExecute finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pending.clear();
    said.clear();
    cancelled = false;
    process = std::make_unique<wxProcess>(this);
    // Must come before wxExecute, which sets up the pipes read in ReadOutput only for a redirected
    // process.
    process->Redirect();
    pid = wxExecute(argv.data(), wxEXEC_ASYNC, process.get());
    if (pid <= 0) {
        process.reset();
        return false;
    }
    timer.Start(100);
    return true;
}

void ImporterProcess::Cancel()
{
    // Only a mark for Cancelled(), which stays set until the next Start. The process is kept, so
    // Running() stays true until its end event arrives.
    cancelled = true;
    if (process)
        wxProcess::Kill(pid, wxSIGTERM);
}

// The importer's standard error: progress records, and the lines that say
// what went wrong, kept for the message.
void ImporterProcess::ReadOutput()
{
    if (!process)
        return;
    wxInputStream* stream = process->GetErrorStream();
    // Asked before each read, because reading an empty pipe would block and freeze the window.
    while (stream && process->IsErrorAvailable()) {
        char bytes[4096];
        stream->Read(bytes, sizeof bytes);
        const size_t got = stream->LastRead();
        if (got == 0)
            break;
        // Kept as raw bytes, since a read can end in the middle of a line or of a UTF-8 character;
        // decoding waits for the whole line.
        pending.append(bytes, got);
    }
    // Its standard output, the summary, must not fill the pipe.
    wxInputStream* out = process->GetInputStream();
    while (out && process->IsInputAvailable()) {
        char bytes[4096];
        out->Read(bytes, sizeof bytes);
        if (out->LastRead() == 0)
            break;
    }
    // Takes complete lines only: "progress 40 12" stays in pending until the next read brings "00"
    // and the line end, and is then read as 1200 words.
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        ImporterProgress record;
        if (ReadIndexRecord(line, record) || ReadWordsRecord(line, record)) {
            if (handlers.progress)
                handlers.progress(record);
        } else if (!line.empty()) {
            said += wxString::FromUTF8(line) + "\n";
        }
    }
}

void ImporterProcess::OnEnded(int exitCode)
{
    timer.Stop();
    // Fetches what came since the last tick. It has to run while process is still set, as
    // ReadOutput returns at once without it.
    ReadOutput();
    // A last line without a line end was left over by ReadOutput.
    if (!pending.empty())
        said += wxString::FromUTF8(pending);
    pending.clear();
    // Still delivering this event: kept until the next run or our end.
    finishedProcess = std::move(process);
    // process is already empty here, so Running() is false inside the handler. Trim takes off the
    // line end that follows the last kept line.
    if (handlers.ended)
        handlers.ended(exitCode, said.Trim());
}
