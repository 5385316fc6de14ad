#include "app/vokaboApp.h"

#include "app/LayoutFiles.h"
#include "app/LayoutHandlers.h"
#include "backup/Restore.h"
#include "faces/BackupFace.h"
#include "ui/Messages.h"
#include "mainwindow/mainApp.h"
#include "store/WordDatabase.h"
#include "ui/RestoreRequest.h"
#include "ui/WorkingDirectory.h"

#include <wx/image.h>
#include <wx/sysopt.h>

#include <exception>

bool vokaboApp::OnInit()
{
    // wxApp::OnInit is deliberately not called: the program takes no
    // command-line arguments.
    // The desktop's MIME database calls .htm "application/xhtml+xml", which
    // wxHtmlWindow shows as source text; wx's own table calls it text/html.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    // Fontconfig's set-up, beside what follows (app/FontWarmUp.h).
    fonts.emplace();
    wxInitAllImageHandlers();
    InitLayoutHandlers();
    if (!LoadLayoutFiles())
        return false;
    Bind(vokaboEVT_RESTORE_BACKUP, &vokaboApp::OnRestoreRequest, this);
    if (!OfferBackupIfUnreadable())
        return false;
    return OpenMainWindow();
}

bool vokaboApp::OpenMainWindow()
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

bool vokaboApp::OfferBackupIfUnreadable()
{
    const wxString database = InWorkingDirectory("dict.sqlite");
    const std::optional<wxString> problem = backup::DatabaseProblem(database, backup::Check::openOnly);
    if (!problem)
        return true;
    // The folder setting is in the file that cannot be read: the backups
    // are looked for where they go by default.
    const std::optional<backup::ListedBackup> newest =
        backup::NewestGoodBackup(backup::DefaultBackupFolder(database));
    // Without a backup, the window says what is wrong, as it always has.
    if (!newest)
        return true;
    if (!AskQuestion(nullptr, *problem + "\n\nThe newest backup is of " + DescribeBackup(*newest) + ". Restore it?",
                     "&Restore the backup", "&Quit"))
        return false;
    const RestoreOutcome outcome = RestoreBackupWithProgress(nullptr, database, newest->path);
    if (outcome.restored)
        ShowInformation(nullptr, outcome.message);
    else
        ShowError(nullptr, outcome.message);
    return true;
}

void vokaboApp::OnRestoreRequest(wxCommandEvent& event)
{
    const wxString backupPath = event.GetString();
    // The window's connection must be closed before its file is replaced:
    // the window goes now, not at the next idle time, and the program must
    // not end with it.
    SetExitOnFrameDelete(false);
    if (wxWindow* window = GetTopWindow()) {
        window->Destroy();
        DeletePendingObjects();
    }
    const RestoreOutcome outcome = RestoreBackupWithProgress(nullptr, InWorkingDirectory("dict.sqlite"), backupPath);
    if (outcome.restored)
        ShowInformation(nullptr, outcome.message);
    else
        ShowError(nullptr, outcome.message);
    const bool opened = OpenMainWindow();
    SetExitOnFrameDelete(true);
    if (!opened)
        ExitMainLoop();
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
        ShowError(GetTopWindow(), wxString::Format("Unexpected error: %s", wxString::FromUTF8(e.what())));
    } catch (...) {
        ShowError(GetTopWindow(), "Unexpected error.");
    }
    return true;
}
