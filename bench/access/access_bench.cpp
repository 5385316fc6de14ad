// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader's share of a card costs the window (ui/Accessible.h),
// beside the page itself: for the 200 words of the full dictionary with the
// most meanings, and for 200 ordinary ones, the card's page set into a real
// wxHtmlWindow (SetPage), then the card's text given to its accessible
// (SayCardPage: the page as text, name and description through ATK), and
// the four rating buttons' checked states (ReportChecked). Goal: the
// accessible's share under 1 ms a card, well inside one frame with the page.
// Needs a display (xvfb-run -a).
//
//   vokabo_access_bench DICT.sqlite
#include "bench/Median.h"
#include "bench/ReferenceWork.h"
#include "bench/Timing.h"
#include "deck/CardReading.h"
#include "ui/Accessible.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

#include <cstdio>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::Ms;
using benchtiming::TimeMs;

constexpr double goalMs = 1.0;

std::vector<int> WordIds(WordDatabase& db, const char* query)
{
    std::vector<int> ids;
    db.ForEachRow(query, {}, [&](const SqlRow& row) { ids.push_back(row.Int(0)); });
    return ids;
}

struct Times {
    double pageMs;
    double sayMs;
    double checkedMs;
};

Times TimeCards(WordDatabase& db, const std::vector<int>& ids, wxHtmlWindow& page,
                const std::vector<wxButton*>& buttons)
{
    std::vector<double> pageMs, sayMs, checkedMs;
    for (int id : ids) {
        const CardData card = ReadCard(db, id);
        const wxString text = CardPageText(card.content, [](const wxString&, wxString&) { return false; });
        pageMs.push_back(TimeMs([&] { page.SetPage(text); }));
        sayMs.push_back(TimeMs([&] { SayCardPage(page); }));
        const int rating = 1 + id % 4;
        checkedMs.push_back(TimeMs([&] {
            for (int n = 1; n <= 4; ++n)
                ReportChecked(*buttons[static_cast<std::size_t>(n - 1)], n == rating ? Checked::yes : Checked::no);
        }));
    }
    return {Median(pageMs), Median(sayMs), Median(checkedMs)};
}

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc < 2) {
            std::fprintf(stderr, "usage: vokabo_access_bench DICT.sqlite\n");
            status = 2;
            return false;
        }
        WordDatabase db;
        db.Open(argv[1], WordDatabase::OpenMode::readOnly);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* page = new wxHtmlWindow(frame);
        sizer->Add(page, 1, wxEXPAND);
        std::vector<wxButton*> buttons;
        for (int n = 1; n <= 4; ++n) {
            buttons.push_back(new wxButton(frame, wxID_ANY, wxString::Format("%d", n)));
            sizer->Add(buttons.back());
        }
        frame->SetSizer(sizer);
        frame->Show();
        const auto referenceStart = Clock::now();
        ReferenceWork();
        std::printf("reference work: %.0f ms\n", Ms(Clock::now() - referenceStart));
        const Times longest = TimeCards(
            db, WordIds(db, "SELECT main_id FROM english GROUP BY main_id ORDER BY count(*) DESC LIMIT 200"), *page,
            buttons);
        const Times ordinary = TimeCards(db, WordIds(db, "SELECT id FROM main ORDER BY id LIMIT 200"), *page, buttons);
        for (const auto& [label, times] : {std::pair<const char*, Times>{"200 cards with the most meanings", longest},
                                           std::pair<const char*, Times>{"200 ordinary cards", ordinary}}) {
            const double share = times.sayMs + times.checkedMs;
            std::printf("%s, median a card: page %.2f ms; card text to the accessible %.3f ms, rating states %.3f ms "
                        "(goal under %.1f ms: %s)\n",
                        label, times.pageMs, times.sayMs, times.checkedMs, goalMs, share < goalMs ? "met" : "missed");
        }
        frame->Destroy();
        return false;
    }
    int OnRun() override { return status; }
    int status = 0;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    wxEntryStart(argc, argv);
    auto* app = static_cast<BenchApp*>(wxTheApp);
    if (app == nullptr)
        return 2;
    app->CallOnInit();
    const int status = app->status;
    wxEntryCleanup();
    return status;
}
