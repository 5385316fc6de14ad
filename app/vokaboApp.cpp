// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vokaboApp.h"

#include "app/FirstStart.h"
#include "app/LayoutFiles.h"
#include "app/LayoutHandlers.h"
#include "app/Translations.h"
#include "faces/BackupFace.h"
#include "faces/ImportFace.h"
#include "ui/Messages.h"
#include "mainwindow/mainApp.h"
#include "store/WordDatabase.h"
#include "ui/RestoreRequest.h"
#include "ui/WorkingDirectory.h"

#include <wx/image.h>
#include <wx/sysopt.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include <exception>

bool vokaboApp::OnInit()
{
    initialised = true;
    // wxApp::OnInit is deliberately not called: main has read the command
    // line before the toolkit started (app/CommandLine.h).
    // The desktop's MIME database calls .htm "application/xhtml+xml", which
    // wxHtmlWindow shows as source text; wx's own table calls it text/html.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    // Fontconfig's set-up, beside what follows (app/FontWarmUp.h).
    fonts.emplace();
    if (dataFolder == DataFolder::managed) {
        single.OnRaise([this] { RaiseStudyWindow(); });
        if (!single.Take()) {
            handedOver = true;
            return false;
        }
    }
    // Before the first window and the layout files, whose texts are
    // translated as they are loaded.
    UseDesktopLanguage(ProgramFolder());
    wxInitAllImageHandlers();
    InitLayoutHandlers();
    // Before any look at the word database: a start refused for its
    // layouts leaves the folder as it was.
    if (!LoadLayoutFiles())
        return false;
    Bind(vokaboEVT_RESTORE_BACKUP, &vokaboApp::OnRestoreRequest, this);
    Bind(vokaboEVT_PUT_UPDATE_IN_PLACE, &vokaboApp::OnUpdateRequest, this);
    // A data folder without a word database gets its first one built, and
    // the study window follows.
    const bool firstStart = dataFolder == DataFolder::managed && BeginFirstStart([this](FirstStartEnd end) {
        if (end == FirstStartEnd::quit || !OpenStudyWindow())
            ExitMainLoop();
    });
    if (firstStart)
        return true;
    if (!OfferNewestBackupIfUnreadable(InWorkingDirectory("dict.sqlite")))
        return false;
    return OpenStudyWindow();
}

bool vokaboApp::OpenStudyWindow()
{
    auto* frame = new mainApp(nullptr);
    if (!frame->StartedUp()) {
        frame->Destroy();
        return false;
    }
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

void vokaboApp::OnRestoreRequest(wxCommandEvent& event)
{
    const wxString backupPath = event.GetString();
    ReplaceDatabaseWithWindowClosed(
        [&backupPath] { RestoreAndReport(InWorkingDirectory("dict.sqlite"), backupPath); });
}

void vokaboApp::OnUpdateRequest(wxCommandEvent& event)
{
    const wxString dictionaryPath = event.GetString();
    ReplaceDatabaseWithWindowClosed(
        [&dictionaryPath] { PutImportedDictionaryInPlace(InWorkingDirectory("dict.sqlite"), dictionaryPath); });
}

void vokaboApp::ReplaceDatabaseWithWindowClosed(const std::function<void()>& replace)
{
    // The window's connection must be closed before its file is replaced:
    // the window goes now, not at the next idle time, and the program must
    // not end with it.
    SetExitOnFrameDelete(false);
    if (wxWindow* window = GetTopWindow()) {
        window->Destroy();
        DeletePendingObjects();
    }
    replace();
    const bool opened = OpenStudyWindow();
    SetExitOnFrameDelete(true);
    if (!opened)
        ExitMainLoop();
}

void vokaboApp::RaiseStudyWindow()
{
    wxWindow* window = GetTopWindow();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    if (!frame)
        return;
    if (frame->IsIconized())
        frame->Iconize(false);
    frame->Show();
    frame->Raise();
    frame->RequestUserAttention();
}

bool vokaboApp::OnExceptionInMainLoop()
{
    // Handlers catch database faults themselves; anything arriving here is
    // unexpected. Say what it was and keep the window running.
    try {
        throw;
    } catch (const StoreError& e) {
        ShowError(GetTopWindow(), e.Message());
    } catch (const std::exception& e) {
        ShowError(GetTopWindow(), wxString::Format(_("Unexpected error: %s"), wxString::FromUTF8(e.what())));
    } catch (...) {
        ShowError(GetTopWindow(), _("Unexpected error."));
    }
    return true;
}
