// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include "ui/WorkingDirectory.h"

#include <wx/filefn.h>
#include <wx/log.h>

namespace {

const char* const lockName = ".vokabo.lock";
const char* const socketName = ".vokabo.socket";
const char* const raiseTopic = "raise";

class RaiseConnection : public wxConnection {
public:
    explicit RaiseConnection(const std::function<void()>& raise) : raise(raise) {}
    bool OnExec(const wxString& topic, const wxString&) override
    {
        if (topic == raiseTopic && raise)
            raise();
        return true;
    }

private:
    const std::function<void()>& raise;
};

class RaiseServer : public wxServer {
public:
    explicit RaiseServer(const std::function<void()>& raise) : raise(raise) {}
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override
    {
        return topic == raiseTopic ? new RaiseConnection(raise) : nullptr;
    }

private:
    const std::function<void()>& raise;
};

// Asks the running program to show its window; it may be starting still,
// and not listen yet: then the hand-over is only skipped.
void AskToRaise(const wxString& socket)
{
    wxLogNull quiet;
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection("localhost", socket, raiseTopic));
    if (connection) {
        connection->Execute("");
        connection->Disconnect();
    }
}

} // namespace

bool SingleInstance::Take()
{
    const wxString folder = InWorkingDirectory("");
    const wxString socket = InWorkingDirectory(socketName);
    wxLogNull quiet;
    checker = std::make_unique<wxSingleInstanceChecker>();
    // A folder the learner may not write (a read-only data folder) holds
    // no lock: the program runs as it would without one.
    if (!checker->Create(lockName, folder)) {
        checker.reset();
        return true;
    }
    if (checker->IsAnotherRunning()) {
        AskToRaise(socket);
        return false;
    }
    // The lock is ours: a socket file left there is a dead program's.
    if (wxFileExists(socket))
        wxRemoveFile(socket);
    server = std::make_unique<RaiseServer>(raise);
    if (!server->Create(socket))
        server.reset(); // the program still runs; a second start only ends
    return true;
}

void SingleInstance::OnRaise(std::function<void()> onRaise)
{
    raise = std::move(onRaise);
}
