// SPDX-License-Identifier: GPL-3.0-or-later
#include "auxwindows/WindowMemory.h"

#include "desktop/WindowPlacement.h"
#include "ui/WorkingDirectory.h"

#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/persist.h>
#include <wx/persist/toplevel.h>
#include <wx/toplevel.h>

#include <memory>

const char* const windowMemoryFile = "windows.ini";

namespace {

// The configuration of the folder in use: the program's folder is its
// working directory, which the GUI tests change from one test to the next.
class FolderConfigManager : public wxPersistenceManager {
public:
    ~FolderConfigManager() override { Reread(); }

    wxConfigBase* GetConfig() const override
    {
        const wxString path = InWorkingDirectory(windowMemoryFile);
        if (config == nullptr || path != configPath) {
            const wxLogNull quiet;
            config.reset();
            config = std::make_unique<wxFileConfig>(wxString(), wxString(), path, wxString(),
                                                    wxCONFIG_USE_LOCAL_FILE);
            configPath = path;
        }
        return config.get();
    }

    // A folder the program may not write in (a read-only data folder)
    // keeps no place, without a message: wx would log the failed write in
    // a dialog that holds up the quit.
    void Flush() const
    {
        const wxLogNull quiet;
        if (config != nullptr)
            config->Flush();
    }

    // The file read again at the next use, as written last.
    void Reread()
    {
        const wxLogNull quiet;
        Flush();
        config.reset();
    }

private:
    mutable std::unique_ptr<wxFileConfig> config;
    mutable wxString configPath;
};

FolderConfigManager& Manager()
{
    static FolderConfigManager manager;
    static const bool set = (wxPersistenceManager::Set(manager), true);
    (void)set;
    return manager;
}

ScreenRect ToScreenRect(const wxRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

class RememberedPlace : public wxPersistentTLW {
public:
    using wxPersistentTLW::wxPersistentTLW;

    void Save() const override
    {
        const wxTopLevelWindow* window = Get();
        // Full screen is the focus view's, which keeps the place from
        // before; a maximised window keeps the size it comes back to.
        if (window->IsFullScreen())
            return;
        if (window->IsMaximized())
            SaveValue("Maximized", 1);
        else
            wxPersistentTLW::Save();
        Manager().Flush();
    }

    bool Restore() override
    {
        if (!wxPersistentTLW::Restore())
            return false;
        wxTopLevelWindow* window = Get();
        int x = 0, y = 0, width = 0, height = 0;
        if (window->IsMaximized() || !RestoreValue("x", &x) || !RestoreValue("y", &y) ||
            !RestoreValue("w", &width) || !RestoreValue("h", &height))
            return true;
        // wx grows the size it restores to the window's best size; the
        // learner's own smaller size (never below the minimum) is meant.
        // A screen unplugged since, or a smaller one: the window comes
        // back whole on the screen its middle is on, else the first.
        const int display = wxDisplay::GetFromPoint(wxPoint(x + width / 2, y + height / 2));
        const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
        const wxSize minimum = window->GetMinSize();
        const ScreenRect fitted = FitOnScreen(ToScreenRect(area), {x, y, width, height}, minimum.x, minimum.y);
        window->SetSize(fitted.x, fitted.y, fitted.width, fitted.height);
        return true;
    }
};

wxString ChoiceKey(const wxTopLevelWindow& window, const wxString& name)
{
    return "/Persistent_Options/" wxPERSIST_TLW_KIND "/" + window.GetName() + "/" + name;
}

} // namespace

bool RememberWindow(wxTopLevelWindow& window)
{
    Manager().Reread();
    return Manager().RegisterAndRestore(&window, new RememberedPlace(&window));
}

void SaveWindowNow(wxTopLevelWindow& window)
{
    Manager().Save(&window);
}

bool RememberedChoice(const wxTopLevelWindow& window, const wxString& name)
{
    bool value = false;
    return Manager().GetConfig()->Read(ChoiceKey(window, name), &value, false) && value;
}

void RememberChoice(const wxTopLevelWindow& window, const wxString& name, bool value)
{
    Manager().GetConfig()->Write(ChoiceKey(window, name), value);
    Manager().Flush();
}
