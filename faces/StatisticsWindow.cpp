// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/StatisticsWindow.h"

#include "auxwindows/AuxiliaryWindow.h"
#include "review/GradeTips.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <memory>

// Builds the two auxiliary windows and fills them with review data handed in by the caller;
// neither reads the database itself. The statistics window keeps its own set of figures and draws
// the charts from it at each paint, so new figures take effect by being stored and a repaint
// requested. The word info window starts with an empty list, and ShowHistory replaces its title,
// heading and rows as a whole, so one window can serve word after word.
StatisticsWindow::StatisticsWindow(wxWindow* parent, review::Statistics shown)
    : wxFrame(parent, wxID_ANY, _("Statistics"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              "statisticsWindow"),
      figures(std::move(shown))
{
    canvas = new wxWindow(this, wxID_ANY, wxDefaultPosition, charts::ChartsSize());
    // Every pixel is painted by OnPaint; a background erased first would
    // flicker through.
    canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The handler is bound on the canvas, not the frame, because the canvas is the window that
    // gets painted.
    canvas->Bind(wxEVT_PAINT, &StatisticsWindow::OnPaint, this);
    // The colours come from the theme at each paint.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        canvas->Refresh();
        // Skipping lets the default handling of the colour change go on as well.
        event.Skip();
    });
    // Escape and Ctrl+W reach the window's keys from the focused canvas;
    // a frame with no focused child of its own hands GTK no widget to send
    // them to.
    canvas->SetFocus();
    SetClientSize(charts::ChartsSize());
    // The charts have a fixed size and do not scale, so a smaller window would cut them off.
    SetMinClientSize(charts::ChartsSize());
    FinishAuxiliaryWindow(*this);
    PlaceBesideMainWindow(*this, parent);
    RememberBesideMainWindow(*this, parent);
}

// Refresh only marks the canvas as needing a paint. Until that paint has run, Drawn and Paints
// still tell of the previous one.
void StatisticsWindow::ShowFigures(review::Statistics shown)
{
    figures = std::move(shown);
    canvas->Refresh();
}

void StatisticsWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(canvas);
    const charts::ChartColours colours = charts::ChartColours::FromTheme();
    // The window can be made larger than the charts, and DrawStatistics fills just their own area,
    // so the whole canvas is cleared first.
    dc.SetBackground(wxBrush(colours.background));
    dc.Clear();
    // Declared after dc and so destroyed before it: the context must finish its drawing before the
    // buffer is copied to the screen.
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc)
        return;
    // Reached only with a working context, so a paint that could not draw is not counted.
    drawn = charts::DrawStatistics(*gc, figures, colours);
    ++paints;
}

namespace {

// The values are the list's column indexes and must keep the order of the AppendColumn calls
// below.
enum Column { dateColumn, gradeColumn, intervalColumn, stabilityColumn, difficultyColumn };

wxString Days(int days)
{
    return wxString::Format(wxPLURAL("%d day", "%d days", days), days);
}

} // namespace

WordInfoWindow::WordInfoWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, _("Word info"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "wordInfoWindow")
{
    auto* panel = new wxPanel(this);
    heading = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    // Report mode is what gives the list its columns.
    list = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    list->AppendColumn(_("Reviewed"), wxLIST_FORMAT_LEFT, 150);
    list->AppendColumn(_("Grade"), wxLIST_FORMAT_LEFT, 80);
    list->AppendColumn(_("Interval"), wxLIST_FORMAT_RIGHT, 90);
    list->AppendColumn(_("Stability"), wxLIST_FORMAT_RIGHT, 100);
    list->AppendColumn(_("Difficulty"), wxLIST_FORMAT_RIGHT, 90);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(heading, wxSizerFlags().Border(wxALL, 10));
    // The proportion of 1 gives the list the spare height when the window grows; the heading keeps
    // its own.
    sizer->Add(list, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
    panel->SetSizer(sizer);
    SetClientSize(560, 360);
    FinishAuxiliaryWindow(*this);
    PlaceBesideMainWindow(*this, parent);
    RememberBesideMainWindow(*this, parent);
}

wxString WordInfoWindow::Heading() const
{
    return heading->GetLabel();
}

// Can be called again on the same window for another word. An empty history is valid: it changes
// the heading and leaves the list without rows.
void WordInfoWindow::ShowHistory(const wxString& label, const std::vector<review::HistoryEntry>& history)
{
    SetTitle(wxString::Format(_("Word info: %s"), label));
    heading->SetLabel(history.empty() ? wxString::Format(_(L"\u201C%s\u201D has never been graded."), label)
                                      : wxString::Format(wxPLURAL(L"\u201C%s\u201D: %zu review. Stability: the days "
                                                                  "until recall falls to 90%%.",
                                                                  L"\u201C%s\u201D: %zu reviews, oldest first. "
                                                                  "Stability: the days until recall falls to 90%%.",
                                                                  history.size()),
                                                         label, history.size()));
    // Without this the rows of the word shown before would stay above the new ones.
    list->DeleteAllItems();
    for (const review::HistoryEntry& entry : history) {
        // Inserting at the current count appends, which keeps the order of history. The text given
        // here fills the first column, and the returned row is used to set the others.
        const long row = list->InsertItem(list->GetItemCount(),
                                          wxDateTime(static_cast<time_t>(entry.reviewedAt)).Format("%Y-%m-%d %H:%M"));
        list->SetItem(row, gradeColumn, review::GradeName(entry.grade));
        list->SetItem(row, intervalColumn, Days(entry.intervalDays));
        list->SetItem(row, stabilityColumn, wxString::Format(_("%.2f days"), entry.memory.stability));
        list->SetItem(row, difficultyColumn, wxString::Format("%.2f", entry.memory.difficulty));
    }
    // The new heading may need a different size, so the panel that holds it and the list is laid
    // out again.
    heading->GetParent()->Layout();
}
