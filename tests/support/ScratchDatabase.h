// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh path for one test's database file, and the removal of that file
// with the companions SQLite may leave beside it.
#pragma once

#include <wx/filefn.h>
#include <wx/filename.h>

inline wxString NewScratchDatabasePath(const wxString& prefix)
{
    const wxString path = wxFileName::CreateTempFileName(prefix);
    wxRemoveFile(path);
    return path;
}

inline void RemoveScratchDatabase(const wxString& path)
{
    for (const wxString& file : {path, path + "-wal", path + "-shm", path + "-journal"}) {
        if (wxFileExists(file))
            wxRemoveFile(file);
    }
}
