// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/StatisticsFace.h"

#include "deck/CardReading.h"
#include "review/FsrsWeights.h"
#include "store/Clock.h"
#include "ui/KeyTable.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/xrc/xmlres.h>

namespace {

// A window closed a moment ago lives on until the next idle time; it is no
// longer the one to raise.
template <typename Window>
Window* Living(const wxWeakRef<Window>& window)
{
    Window* alive = window.get();
    if (alive == nullptr || wxTheApp->IsScheduledForDestruction(alive))
        return nullptr;
    return alive;
}

// The word as the card shows it first: its first written form and reading.
wxString WordLabel(const CardContent& content)
{
    wxString label = content.writtenForms.empty() ? wxString() : content.writtenForms.front();
    if (!content.readings.empty() && content.readings.front() != label)
        label += label.empty() ? content.readings.front() : L"\u3000" + content.readings.front();
    return label;
}

} // namespace

StatisticsFace::StatisticsFace(StudyHost& host) : host(host)
{
    wxFrame& frame = host.Frame();
    // The tool's command; F9 sends it too (an accelerator is a menu
    // command, and wxEVT_TOOL is wxEVT_MENU).
    frame.Bind(wxEVT_TOOL, &StatisticsFace::OnStatistics, this, XRCID("tstats"));
    frame.Bind(wxEVT_MENU, &StatisticsFace::OnWordInfo, this, XRCID("key_word_info"));
    host.Keys().Add({{wxACCEL_NORMAL, WXK_F9, "tstats"}, {wxACCEL_CTRL, 'i', "key_word_info"}});
}

StatisticsWindow* StatisticsFace::Window() const
{
    return Living(window);
}

WordInfoWindow* StatisticsFace::WordInfo() const
{
    return Living(wordInfo);
}

void StatisticsFace::OnStatistics(wxCommandEvent&)
{
    host.Guarded([this] {
        review::Statistics figures = review::ReadStatistics(host.Database(), ProgramClock().Now(), review::SchedulerFsrs(host.Database()));
        if (StatisticsWindow* open = Window()) {
            open->ShowFigures(std::move(figures));
            open->Raise();
            return;
        }
        window = new StatisticsWindow(&host.Frame(), std::move(figures));
        window->Show();
    });
}

void StatisticsFace::OnWordInfo(wxCommandEvent&)
{
    const std::optional<Deck::WordId> word = host.Session().WordOnDisplay();
    if (!word)
        return;
    host.Guarded([this, word] {
        WordDatabase& db = host.Database();
        const std::vector<review::HistoryEntry> history = review::ReadWordHistory(db, *word, review::SchedulerFsrs(db));
        const wxString label = WordLabel(ReadCard(db, Deck::SignedId(*word)).content);
        WordInfoWindow* open = WordInfo();
        if (open == nullptr) {
            open = new WordInfoWindow(&host.Frame());
            wordInfo = open;
        }
        open->ShowHistory(label, history);
        open->Show();
        open->Raise();
    });
}
