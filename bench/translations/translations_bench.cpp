// SPDX-License-Identifier: GPL-3.0-or-later
// vokabo_translations_bench: what the program's texts in German cost at
// start-up and after: setting the translations up as start-up does
// (UseDesktopLanguage: the program's catalogue and wxWidgets' own), the
// main window's layout built from the real mainApp.xrc in English and in
// German (every label, tool tip and choice item looked up as it is made),
// and one text looked up. Needs a display (xvfb-run -a).
//
// Goals: the set-up under 20 ms (start-up is the other figures'
// business, this is its share); the German layout no more than 5 ms slower
// than the English one; a look-up under 1 us, so that a redrawn label never
// notices it.
//
//   vokabo_translations_bench [repetitions]
#include "app/LayoutFiles.h"
#include "app/LayoutHandlers.h"
#include "app/Translations.h"
#include "bench/Median.h"
#include "bench/Timing.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using benchtiming::TimeMs;

const char* Verdict(bool met)
{
    return met ? "met" : "NOT met";
}

double MedianMs(int repetitions, const std::function<void()>& work)
{
    std::vector<double> samples;
    for (int run = 0; run < repetitions; ++run)
        samples.push_back(TimeMs(work));
    return Median(samples);
}

void UseLanguage(const char* language)
{
    wxSetEnv("LANGUAGE", language);
    UseDesktopLanguage(wxString(VOKABO_BINARY_DIR) + "/app");
}

// The main window's layout alone, as a plain frame: the controls, their
// texts and the tool bar, without the program's wiring or a database.
void BuildMainLayout()
{
    wxFrame* frame = wxXmlResource::Get()->LoadFrame(nullptr, "mainApp");
    if (frame == nullptr) {
        std::fprintf(stderr, "mainApp.xrc has no frame mainApp\n");
        std::exit(1);
    }
    // Never shown, so deleted at once rather than at the next idle time,
    // which no event loop brings here.
    delete frame;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 15;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    wxInitAllImageHandlers();
    InitLayoutHandlers();
    if (!LoadLayoutFiles(VOKABO_RESOURCE_DIR))
        return 1;

    const double setUp = MedianMs(repetitions, [] { UseLanguage("de"); });
    std::printf("translations set up for German (vokabo.mo and wxstd), %d repetitions: median %.2f ms; goal "
                "under 20 ms: %s\n",
                repetitions, setUp, Verdict(setUp < 20));

    // Once first, so that neither language pays for the first build's
    // fonts and theme.
    BuildMainLayout();
    // Interleaved, so that a burst of load elsewhere on the machine falls
    // on both languages alike.
    std::vector<double> englishSamples, germanSamples;
    for (int run = 0; run < repetitions; ++run) {
        UseLanguage("en");
        englishSamples.push_back(TimeMs(BuildMainLayout));
        UseLanguage("de");
        germanSamples.push_back(TimeMs(BuildMainLayout));
    }
    const double english = Median(englishSamples);
    const double german = Median(germanSamples);
    std::printf("main window layout built, %d repetitions: English median %.2f ms, German median %.2f ms "
                "(%+.2f ms); goal at most 5 ms more: %s\n",
                repetitions, english, german, german - english, Verdict(german - english <= 5));

    const int lookups = 100000;
    const double lookup = MedianMs(repetitions, [] {
        for (int i = 0; i < lookups; ++i)
            wxGetTranslation("Studying the search results (Escape goes back)");
    });
    std::printf("one text looked up in the German catalogue: median %.3f us; goal under 1 us: %s\n",
                lookup * 1000.0 / lookups, Verdict(lookup * 1000.0 / lookups < 1));
    wxTranslations::Set(nullptr);
    wxEntryCleanup();
    return 0;
}
