#include "app/vokaboApp.h"

#include "app/LayoutFiles.h"
#include "app/LayoutHandlers.h"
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
    if (!OfferNewestBackupIfUnreadable(InWorkingDirectory("dict.sqlite")))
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
    RestoreAndReport(InWorkingDirectory("dict.sqlite"), backupPath);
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
