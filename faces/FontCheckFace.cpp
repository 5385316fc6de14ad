// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/FontCheckFace.h"

#include "desktop/JapaneseFonts.h"
#include "store/FeatureSettings.h"
#include "ui/Messages.h"

#include <wx/frame.h>
#include <wx/translation.h>

// Warns a learner whose fonts lack Japanese characters, from a check the constructor queues for
// the event loop, and stores a 1 under this key so that later starts return early.
const char* const FontCheckFace::shownSetting = "fonts.no_japanese_font_shown";

FontCheckFace::FontCheckFace(StudyHost& host) : host(host)
{
    // After the first card: asking fontconfig for every font's characters
    // takes some milliseconds the start need not wait for.
    host.Frame().CallAfter([this] { Check(); });
}

void FontCheckFace::Check()
{
    host.Guarded([this] {
        WordDatabase& db = host.Database();
        // The setting is read first, so a stored 1 skips the font query; a missing one counts as
        // 0.
        if (ReadIntSetting(db, shownSetting, 0) == 1 || FontsCoverJapanese())
            return;
        ShowWarning(&host.Frame(),
                    _("No installed font has the Japanese characters (kana and kanji), so the cards show a box "
                      "in place of each. Install a Japanese font, for example with \"sudo apt install "
                      "fonts-noto-cjk\", and start Vokabo again. This message is not shown again."));
        // A read-only file cannot keep the mark.
        if (!db.IsReadOnly())
            WriteIntSetting(db, shownSetting, 1);
    });
}
