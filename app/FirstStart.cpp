// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FirstStart.h"

#include "store/WordDatabase.h"
#include "store/WordSource.h"
#include "ui/ImporterProcess.h"
#include "ui/Messages.h"
#include "ui/WorkingDirectory.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const debianEdict = "/usr/share/edict/edict";
// Taken relative to the working directory wherever it is used, so the start-up check, the
// importer's target and the sample copy all mean the same file.
const char* const databaseName = "dict.sqlite";

// The first of the candidates that exists, or "".
wxString FirstExisting(std::initializer_list<wxString> candidates)
{
    // Order is preference: the first hit wins. The result is made absolute, so the "/../" parts of
    // a candidate are gone from the path shown to the learner and passed to the importer.
    for (const wxString& path : candidates)
        if (wxFileExists(path))
            return wxFileName(path).GetAbsolutePath();
    return "";
}

void SayOnStandardError(const wxString& text)
{
    std::cerr << "vokabo: " << text.utf8_string() << '\n' << std::flush;
}

// firstDatabase means there is no database yet; fullFromSample means one with the sample words is
// to be replaced. The choice decides the importer's options, the texts, and whether studying the
// sample needs a copy first.
enum class Build { firstDatabase, fullFromSample };

// The window of the first start: the build's progress, then, when there is
// nothing to build or the build failed, what happened and what to do.
class FirstStartFrame : public wxFrame {
public:
    // Only builds the widgets and ties the events; Begin starts the work. The importer's two
    // callbacks hold this, which is why the importer is a member and goes with the frame. Every
    // way out of the window ends in End.
    FirstStartFrame(const FirstStartFiles& files, Build build, std::function<void(FirstStartEnd)> then)
        : wxFrame(nullptr, wxID_ANY, _("Vokabo: your word list"), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
          files(files), build(build), then(std::move(then)),
          importer({[this](const ImporterProgress& progress) { ShowProgress(progress); },
                    [this](int exitCode, const wxString& said) { Ended(exitCode, said); }})
    {
        auto* panel = new wxPanel(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        heading = new wxStaticText(panel, wxID_ANY, "");
        heading->SetFont(heading->GetFont().Bold());
        gauge = new wxGauge(panel, wxID_ANY, 100, wxDefaultPosition, wxSize(420, -1));
        status = new wxStaticText(panel, wxID_ANY, "");
        explanation = new wxStaticText(panel, wxID_ANY, "");
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        sampleButton = new wxButton(panel, wxID_ANY, _("&Study the sample words"));
        quitButton = new wxButton(panel, wxID_ANY, _("&Quit"));
        cancelButton = new wxButton(panel, wxID_ANY, _("&Cancel"));
        buttons->Add(sampleButton, 0, wxRIGHT, 8);
        buttons->Add(quitButton, 0, wxRIGHT, 8);
        buttons->Add(cancelButton);
        sizer->Add(heading, 0, wxALL, 12);
        sizer->Add(gauge, 0, wxLEFT | wxRIGHT | wxEXPAND, 12);
        sizer->Add(status, 0, wxALL, 12);
        sizer->Add(explanation, 0, wxLEFT | wxRIGHT | wxEXPAND, 12);
        sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 12);
        panel->SetSizer(sizer);
        sampleButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StudySample(); });
        quitButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(FirstStartEnd::quit); });
        cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); });
        // The event is not skipped, so the default handler does not destroy the frame; End does
        // that after telling the caller.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    }

    // Called once the frame is shown. It leads either to NothingToBuild at once, or to Run, after
    // which ShowProgress and Ended are called by the importer as it goes.
    void Begin()
    {
        if (files.importer.empty() || files.dictionary.empty()) {
            NothingToBuild();
            return;
        }
        heading->SetLabel(build == Build::firstDatabase
                              ? _("Building your word list from the EDICT dictionary (once)...")
                              : _("Building the full word list, keeping your ratings and reviews..."));
        status->SetLabel(_("Starting..."));
        ShowButtons(Buttons::whileBuilding);
        Run();
    }

private:
    enum class Buttons { whileBuilding, afterwards };

    // Switches between the building and the explaining state, then fits the window to what is now
    // visible. Texts and hidden widgets must be settled before the call, or the size is wrong.
    void ShowButtons(Buttons which)
    {
        cancelButton->Show(which == Buttons::whileBuilding);
        // A first database needs a sample file to copy. In fullFromSample the words are already in
        // the database, so the button is offered even when no sample file was found.
        sampleButton->Show(which == Buttons::afterwards && (!files.sample.empty() || build == Build::fullFromSample));
        quitButton->Show(which == Buttons::afterwards);
        // The panel is the frame's first child, as the constructor makes it before anything else.
        // A child added ahead of it would break these two lines.
        GetChildren().front()->Layout();
        GetChildren().front()->GetSizer()->Fit(this);
        Centre();
    }

    void Run()
    {
        // For fullFromSample the target is also where the learner's progress is read from, so the
        // same path appears twice in the command.
        const wxArrayString command =
            ImporterCommand(files, InWorkingDirectory(databaseName),
                            build == Build::fullFromSample ? KeepProgress::fromTarget : KeepProgress::no);
        // Closed while the importer runs, the window takes it with it (it
        // removes its temporary file on SIGTERM).
        if (!importer.Start(command))
            Failed(wxString::Format(_("the importer %s could not be started."), files.importer));
    }

    void ShowProgress(const ImporterProgress& progress)
    {
        // The percent fits as it stands, since the gauge was made with a range of 100.
        gauge->SetValue(progress.percent);
        status->SetLabel(DescribeProgress(progress));
    }

    void Ended(int exitCode, const wxString& said)
    {
        // Status 0 alone is not enough: the database must be there too. This comes before the test
        // for cancelling, so a build that finished just as Cancel was pressed counts as done. In
        // fullFromSample the old file exists anyway, so there the status decides.
        if (exitCode == 0 && wxFileExists(InWorkingDirectory(databaseName))) {
            End(FirstStartEnd::studyWords);
            return;
        }
        if (importer.Cancelled()) {
            Failed(_("the build was cancelled."));
            return;
        }
        // The importer's own words are preferred; the bare status is shown only when it said
        // nothing.
        Failed(said.empty() ? wxString::Format(_("the importer ended with status %d."), exitCode) : said);
    }

    // BeginFirstStart asks for both files before it offers fullFromSample, so this is reached for
    // a first database only. Gauge and status are hidden before Explain, which fits the window
    // around what is left.
    void NothingToBuild()
    {
        heading->SetLabel(_("No dictionary is installed"));
        gauge->Hide();
        status->Hide();
        Explain((files.importer.empty()
                     ? _("Vokabo builds its word list from the EDICT dictionary of Debian's edict package, which is "
                         "not installed (nor is the importer vokabo-import). You can study the few sample words "
                         "meanwhile.")
                     : _("Vokabo builds its word list from the EDICT dictionary of Debian's edict package, which is "
                         "not installed. You can study the few sample words meanwhile.")) +
                "\n\n" +
                _("To study the whole dictionary, install the package edict (for example with \"sudo apt "
                  "install edict\") and start Vokabo again: it offers to build the full word list, keeping "
                  "every rating and review you have given the sample words. A newer EDICT or JMdict file "
                  "can be built with vokabo-import (see \"man vokabo-import\")."));
    }

    // Used both when the importer cannot be started and when it ends badly. The gauge and status
    // line stay visible, showing how far the build came.
    void Failed(const wxString& why)
    {
        heading->SetLabel(_("The word list could not be built"));
        // TRANSLATORS: the dictionary file, then why its build failed.
        Explain(wxString::Format(_("Building the word list from %s failed: %s"), files.dictionary, why) + "\n\n" +
                _("Free some disk space in your data folder if it is full, and start Vokabo again: it "
                  "offers the build again, keeping every rating and review.") +
                " " +
                (build == Build::firstDatabase ? _("You can study the few sample words meanwhile.")
                                               : _("Your words stay as they were.")));
    }

    // The last state of the window, shared by NothingToBuild and Failed. The text goes to standard
    // error as well, unwrapped, since Wrap puts line breaks into the label. Wrapping has to come
    // before ShowButtons, which measures the label for the window's size.
    void Explain(const wxString& text)
    {
        SayOnStandardError(text);
        explanation->SetLabel(text);
        explanation->Wrap(440);
        ShowButtons(Buttons::afterwards);
        Show();
        Raise();
        // Return studies the sample words, or quits where there are none.
        wxButton* answer = sampleButton->IsShown() ? sampleButton : quitButton;
        // ShowButtons has already decided which buttons are visible, so this must follow it.
        answer->SetDefault();
        answer->SetFocus();
    }

    // Only a first database needs the copy. If that fails, the window stays open after the error
    // message, and the learner can try again or quit.
    void StudySample()
    {
        if (build == Build::firstDatabase && !PlaceSample())
            return;
        End(FirstStartEnd::studyWords);
    }

    // A copy under a temporary name, then renamed without replacing: a
    // database that appeared meanwhile stays.
    bool PlaceSample()
    {
        const wxString target = InWorkingDirectory(databaseName);
        // In the same folder as the target, so the rename stays within one file system and a
        // half-written copy is never seen under the database's name.
        const wxString temporary = target + ".sample";
        // Silences the toolkit's own messages about the copy and rename; ShowError gives the one
        // that counts.
        wxLogNull quiet;
        if (!wxCopyFile(files.sample, temporary) || !wxRenameFile(temporary, target, false)) {
            // Reached when either step failed, so the temporary file may be partial, complete or
            // absent. If the target exists by now, the rename was refused because of it, and that
            // database is used as a success.
            wxRemoveFile(temporary);
            if (wxFileExists(target))
                return true;
            ShowError(this, wxString::Format(_("The sample words could not be copied to %s."), target));
            return false;
        }
        return true;
    }

    // Changes nothing in the window itself: the buttons and the explanation change when the
    // importer's end reaches Ended.
    void Cancel() { importer.Cancel(); }

    // Closing means quitting in every state, so Cancel is also called when no importer is running.
    void OnClose()
    {
        Cancel();
        End(FirstStartEnd::quit);
    }

    // The single way out. Setting closing before then runs makes a second call do nothing, so the
    // caller hears of one end only, even if a close event or the importer's end arrives meanwhile.
    void End(FirstStartEnd end)
    {
        if (closing)
            return;
        closing = true;
        // The study window is made before this one goes, so that the
        // program never has no window and ends by itself; hidden, it is not
        // seen behind the study window's splash and tips.
        Hide();
        then(end);
        // Destroy puts off deleting the frame until the event loop is idle, so the button handler
        // that led here can still return.
        Destroy();
    }

    // A copy, because the caller's object is a local of BeginFirstStart and is gone while the
    // window still runs.
    FirstStartFiles files;
    Build build;
    std::function<void(FirstStartEnd)> then;
    ImporterProcess importer;
    bool closing = false;
    wxStaticText* heading = nullptr;
    wxGauge* gauge = nullptr;
    wxStaticText* status = nullptr;
    wxStaticText* explanation = nullptr;
    wxButton* sampleButton = nullptr;
    wxButton* quitButton = nullptr;
    wxButton* cancelButton = nullptr;
};

// The database object is a local, so it is gone before the question is asked and before an
// importer works on the same file. A StoreError counts as "not the sample", which keeps an
// unreadable file from being offered for replacement.
bool HoldsSampleWords(const wxString& path)
{
    try {
        WordDatabase db;
        db.Open(path);
        return ReadWordSource(db) == WordSource::sample;
    } catch (const StoreError&) {
        return false; // the study window says what is wrong with the file
    }
}

void OpenWindow(const FirstStartFiles& files, Build build, const std::function<void(FirstStartEnd)>& then)
{
    // Not deleted here: the frame destroys itself in End. It is shown before Begin, which may turn
    // to an explanation straight away.
    auto* frame = new FirstStartFrame(files, build, then);
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    frame->Begin();
}

} // namespace

FirstStartFiles FindFirstStartFiles()
{
    // With the program at /usr/lib/vokabo/vokabo this is /usr/lib/vokabo, and
    // "/../../bin/vokabo-import" leads to /usr/bin/vokabo-import. The installed place is tried
    // before the build folder's.
    const wxString program = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    FirstStartFiles files;
    // Installed: PREFIX/lib/vokabo/vokabo; in the build folder: app/vokabo.
    files.importer = FirstExisting({program + "/../../bin/vokabo-import", program + "/../tools/import/vokabo-import"});
    files.sample =
        FirstExisting({program + "/../../share/vokabo/sample-dict.sqlite", program + "/../sample-dict.sqlite"});
    // VOKABO_DICTIONARY names another EDICT or JMdict file (or, naming
    // none, no dictionary at all).
    wxString chosen;
    // The variable replaces Debian's path rather than going before it: if it names a file that
    // does not exist, the dictionary stays empty even with the edict package installed.
    files.dictionary = FirstExisting({wxGetEnv("VOKABO_DICTIONARY", &chosen) ? chosen : wxString(debianEdict)});
    return files;
}

// Options come first, then the dictionary, then the target. Each argument is an element of its
// own, so a path with spaces stays whole without quotes.
wxArrayString ImporterCommand(const FirstStartFiles& files, const wxString& target, KeepProgress keep)
{
    wxArrayString command;
    command.Add(files.importer);
    command.Add("--progress-lines");
    // Here the target already exists and is to be replaced. The result reads: vokabo-import
    // --progress-lines --force --keep-progress=TARGET DICTIONARY TARGET.
    if (keep == KeepProgress::fromTarget) {
        command.Add("--force");
        command.Add("--keep-progress=" + target);
    }
    // Further signal files the importer reads go here, when installed.
    command.Add(files.dictionary);
    command.Add(target);
    return command;
}

bool BeginFirstStart(const std::function<void(FirstStartEnd)>& then)
{
    const wxString database = InWorkingDirectory(databaseName);
    const FirstStartFiles files = FindFirstStartFiles();
    // The window opens even when the importer or dictionary is missing, since it is what explains
    // that and offers the sample.
    if (!wxFileExists(database)) {
        OpenWindow(files, Build::firstDatabase, then);
        return true;
    }
    // The file names are tested first, so the database is opened only when a build could follow. A
    // full or unreadable database goes straight on to the study window.
    if (files.importer.empty() || files.dictionary.empty() || !HoldsSampleWords(database))
        return false;
    // "Not now" is not recorded here, so the question comes back at the next start while the
    // sample words are still in place.
    if (!AskQuestion(nullptr,
                     wxString::Format(_("Your word list holds only the sample words, and the EDICT dictionary is "
                                        "now installed (%s). Build the full word list from it? Every rating and "
                                        "review you have given is kept."),
                                      files.dictionary),
                     _("Build the full word list"), _("Not now")))
        return false;
    OpenWindow(files, Build::fullFromSample, then);
    return true;
}
