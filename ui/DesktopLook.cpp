// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesktopLook.h"

#include "ui/WorkingDirectory.h"

#include <wx/bmpbndl.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// The sizes desktops ask for.
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

wxIconBundle LoadIcons()
{
    wxIconBundle icons;
    wxLogNull quiet;
    // The scalable icon, drawn at each size; the drawn ones of an older
    // installation's data folder otherwise.
    const wxString scalable = InWorkingDirectory("icons/app/vokabo.svg");
    if (wxFileExists(scalable)) {
        const wxBitmapBundle drawn = wxBitmapBundle::FromSVGFile(scalable, wxSize(iconSizes[0], iconSizes[0]));
        for (int size : iconSizes) {
            wxIcon icon;
            icon.CopyFromBitmap(drawn.GetBitmap(wxSize(size, size)));
            if (icon.IsOk())
                icons.AddIcon(icon);
        }
        if (!icons.IsEmpty())
            return icons;
    }
    for (int size : iconSizes) {
        const wxString path = InWorkingDirectory(wxString::Format("icons/app/vokabo-%d.png", size));
        if (!wxFileExists(path))
            continue;
        wxIcon icon;
        if (icon.LoadFile(path, wxBITMAP_TYPE_PNG))
            icons.AddIcon(icon);
    }
    return icons;
}

void MakeDefaultForNewWindows(const wxIconBundle& icons)
{
    GList* pixbufs = nullptr;
    for (size_t i = 0; i < icons.GetIconCount(); ++i) {
        if (GdkPixbuf* pixbuf = icons.GetIconByIndex(i).GetPixbuf())
            pixbufs = g_list_append(pixbufs, pixbuf);
    }
    if (pixbufs != nullptr)
        gtk_window_set_default_icon_list(pixbufs);
    // The pixbufs belong to the icons; only the list is ours.
    g_list_free(pixbufs);
}

} // namespace

const wxIconBundle& ProgramIcons()
{
    // Read again only when the working directory changed, as the files
    // are always looked for in the working directory.
    static wxString readFrom;
    static wxIconBundle icons;
    if (readFrom != wxGetCwd()) {
        readFrom = wxGetCwd();
        icons = LoadIcons();
    }
    return icons;
}

void ShowProgramIcon(wxTopLevelWindow& window)
{
    const wxIconBundle& icons = ProgramIcons();
    if (icons.IsEmpty())
        return;
    MakeDefaultForNewWindows(icons);
    window.SetIcons(icons);
}

void ShowClassicScrollBars(wxWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

void LayOutShownItemOnly(wxChoice& choice)
{
    // The combo box's own child is the cell view that shows the selection.
    auto* widget = static_cast<GtkWidget*>(choice.GetHandle());
    if (widget == nullptr || !GTK_IS_BIN(widget))
        return;
    GtkWidget* shown = gtk_bin_get_child(GTK_BIN(widget));
    if (shown != nullptr && GTK_IS_CELL_VIEW(shown))
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(shown), FALSE);
}
