// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/SyncFace.h"

#include "store/Clock.h"
#include "store/FeatureSettings.h"
#include "sync/JournalFile.h"
#include "sync/Merge.h"
#include "ui/Messages.h"

#include <wx/datetime.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/fswatcher.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <iostream>

namespace {

// Keeps study progress in step with other computers through journals in a shared folder. Start
// opens this computer's journal, makes it the one that study changes go to, applies the others'
// journals and then has the folder watched. A change there starts a short timer, and its end runs
// ApplyOthers, which updates the database, tells the other faces and refreshes the status line. A
// journal that is not null means syncing is on; Stop ends it all.
constexpr const char* folderSetting = "sync.folder";
// Holds seconds since the epoch; StatusText reads 0, its default, as nothing applied yet.
constexpr const char* appliedAtSetting = "sync.applied_at";
// Long enough for a sync engine to put a whole file in place, short enough
// to feel at once.
constexpr int pauseMilliseconds = 700;

} // namespace

SyncFace::SyncFace(StudyHost& host) : host(host), db(host.Database())
{
    wxFrame& frame = host.Frame();
    status = dynamic_cast<wxStaticText*>(frame.FindWindow(XRCID("ID_SYNCSTATUS")));
    frame.Bind(wxEVT_TOOL, &SyncFace::OnChooseFolder, this, XRCID("tsync"));
    // The timer is its own owner: its event comes to it, not to the frame.
    pause.Bind(wxEVT_TIMER, &SyncFace::OnPause, this);
    frame.Bind(wxEVT_FSWATCHER, &SyncFace::OnFolderChanged, this);
    const std::optional<wxString> folder = ReadSetting(host.Database(), folderSetting);
    if (folder && !folder->empty())
        Start(*folder, TellFaces::no);
}

// Settings are kept a last time while the journal still exists, so this comes before Stop. It goes
// through db and makes no call on the host, which may itself be closing down.
SyncFace::~SyncFace()
{
    if (journal && db.IsOpen() && !db.IsReadOnly())
        journal->KeepSettingsChanged(db, ProgramClock().Now());
    Stop();
}

wxString SyncFace::Folder() const
{
    return journal ? wxString::FromUTF8(journal->Folder()) : wxString();
}

void SyncFace::Start(const wxString& folder, TellFaces tell)
{
    Stop();
    // A file the learner may not write keeps no journal: its changes are
    // refused anyway.
    if (db.IsReadOnly())
        return;
    // A fault while the device id is read or the journal is made leaves journal null, and Start
    // ends below without syncing.
    host.Guarded([&] {
        journal = std::make_unique<synced::FolderJournal>(folder.utf8_string(), synced::DeviceId(db));
        study::SetChangeJournal(journal.get());
    });
    if (!journal)
        return;
    ApplyOthers(tell);
    // The watcher needs the event loop running, which it is not yet while
    // the window is being made.
    host.Frame().CallAfter([this] { Watch(); });
}

// The study code holds a plain pointer to the journal, so that pointer is withdrawn before the
// journal is destroyed. Start calls this too, so it must also work with nothing running.
void SyncFace::Stop()
{
    study::SetChangeJournal(nullptr);
    pause.Stop();
    watcher.reset();
    journal.reset();
}

void SyncFace::Watch()
{
    // The call comes late, through CallAfter: syncing may have stopped since, or an earlier call
    // may have made the watcher already. The folder is read from the journal now, so the latest
    // choice is watched.
    if (!journal || watcher)
        return;
    if (wxEventLoopBase::GetActive() == nullptr) {
        std::cerr << "sync folder " << Folder().utf8_string() << ": no event loop to watch it in; changes are "
                  << "applied at start" << std::endl;
        return;
    }
    watcher = std::make_unique<wxFileSystemWatcher>();
    watcher->SetOwner(&host.Frame());
    // DirName takes the whole path as a directory; the plain constructor would read the last part
    // of /data/sync as a file name.
    wxFileName folder = wxFileName::DirName(Folder());
    if (!watcher->Add(folder, wxFSW_EVENT_CREATE | wxFSW_EVENT_MODIFY | wxFSW_EVENT_RENAME))
        std::cerr << "sync folder " << Folder().utf8_string() << ": cannot watch it; changes are applied at start"
                  << std::endl;
}

void SyncFace::OnFolderChanged(wxFileSystemWatcherEvent& event)
{
    // Only another computer's journal matters; this computer's own writes
    // and the sync engine's temporary files do not.
    // A sync engine writes a temporary file and renames it to the journal's
    // name: the new name is the one that counts.
    const wxFileName& path =
        event.GetChangeType() == wxFSW_EVENT_RENAME ? event.GetNewPath() : event.GetPath();
    const wxString name = path.GetFullName();
    const std::string device = synced::DeviceOfFileName(name.utf8_string());
    // StartOnce restarts a running timer, so a burst of events leads to one application: with
    // events at 0, 300 and 600 ms it comes at about 1300 ms.
    if (journal && !device.empty() && device != journal->Device())
        pause.StartOnce(pauseMilliseconds);
}

void SyncFace::OnPause(wxTimerEvent&)
{
    ApplyOthers();
}

void SyncFace::ApplyOthers(TellFaces tell)
{
    if (!journal)
        return;
    // This computer's settings first, so that an older one from elsewhere
    // does not overwrite a newer one made here.
    if (!db.IsReadOnly())
        journal->KeepSettingsChanged(db, ProgramClock().Now());
    host.Guarded([&] {
        const synced::FolderReport report = synced::ApplyFolder(db, journal->Folder(), journal->Device());
        for (const std::string& note : report.notes)
            std::cerr << "sync folder: " << note << std::endl;
        partlyRead = report.notes.size();
        // When nothing new came, the time stays that of the last run that applied something, and
        // the other faces need not read their words again.
        if (report.applied > 0) {
            WriteIntSetting(db, appliedAtSetting, static_cast<long long>(wxDateTime::Now().GetTicks()));
            if (tell == TellFaces::yes)
                host.WordsChanged();
        }
    });
    ShowStatus();
}

wxString SyncFace::StatusText() const
{
    if (!journal)
        return {};
    long long events = 0;
    long long appliedAt = 0;
    host.Guarded([&] {
        // Counts all events kept from other devices, not just the last batch: 12 from before and 3
        // new ones show as 15, with the time of the latest application.
        db.ForEachRow("SELECT count(*) FROM sync_event WHERE device != ?1",
                      {wxString::FromUTF8(journal->Device())}, [&events](const SqlRow& row) { events = row.Int64(0); });
        appliedAt = ReadIntSetting(db, appliedAtSetting, 0);
    });
    wxString text = appliedAt == 0
                        ? _("Other computers: nothing applied yet")
                        : wxString::Format(wxPLURAL("Other computers: %lld event applied at %s",
                                                    "Other computers: %lld events applied at %s", events),
                                           events, wxDateTime(static_cast<time_t>(appliedAt)).Format("%H:%M"));
    if (partlyRead > 0)
        text += " " + wxString::Format(wxPLURAL("(%zu journal read only in part; see the log)",
                                                "(%zu journals read only in part; see the log)", partlyRead),
                                       partlyRead);
    return text;
}

void SyncFace::ShowStatus()
{
    if (status == nullptr)
        return;
    status->SetLabel(StatusText());
    status->Show(journal != nullptr);
    if (wxSizer* sizer = status->GetContainingSizer())
        sizer->Layout();
}

void SyncFace::OnChooseFolder(wxCommandEvent&)
{
    wxFrame& frame = host.Frame();
    if (journal) {
        wxMessageDialog ask(&frame,
                            wxString::Format(_("Progress is kept in step through the folder\n%s\n\nChoose "
                                               "another folder, or stop syncing on this computer?"),
                                             Folder()),
                            _("Sync folder"), wxYES_NO | wxCANCEL);
        ask.SetYesNoLabels(_(L"&Choose another…"), _("&Stop syncing"));
        const int answer = ask.ShowModal();
        if (answer == wxID_CANCEL)
            return;
        if (answer == wxID_NO) {
            host.Guarded([&] { WriteSetting(host.Database(), folderSetting, ""); });
            // Stop goes first, because ShowStatus hides the line only once journal is null.
            Stop();
            ShowStatus();
            return;
        }
    }
    wxDirDialog dialog(&frame, _(L"Sync folder…"), Folder(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString folder = dialog.GetPath();
    // Becomes true only after the setting is written. If that fails, Start is not called and
    // syncing goes on with the folder used so far, if there was one.
    bool kept = false;
    host.Guarded([&] {
        WriteSetting(host.Database(), folderSetting, folder);
        kept = true;
    });
    if (kept)
        Start(folder, TellFaces::yes);
}
