// SPDX-License-Identifier: GPL-3.0-or-later
#include "recall/RecallMode.h"

#include "store/FeatureSettings.h"

namespace recall {

namespace settings {
const char* const hideAnswer = "recall.hide_answer";
const char* const direction = "recall.direction";
const char* const japaneseToEnglish = "japanese-english";
const char* const englishToJapanese = "english-japanese";
} // namespace settings

void RecallMode::SetHideAnswer(bool hide)
{
    hideAnswer = hide;
    // Switched off, the card on display is shown whole at once; switched on,
    // it takes effect with the next card, whose question comes first.
    if (!hide)
        answerHidden = false;
}

bool RecallMode::Reveal()
{
    const bool wasHidden = answerHidden;
    answerHidden = false;
    return wasHidden;
}

void LoadRecallSettings(WordDatabase& db, RecallMode& mode)
{
    mode.SetHideAnswer(ReadIntSetting(db, settings::hideAnswer, 0) == 1);
    const std::optional<wxString> direction = ReadSetting(db, settings::direction);
    mode.SetDirection(direction && *direction == settings::englishToJapanese
                          ? RecallDirection::englishToJapanese
                          : RecallDirection::japaneseToEnglish);
}

void SaveRecallSettings(WordDatabase& db, const RecallMode& mode)
{
    // Outside the transaction: it opens one of its own on an older file.
    db.EnsureFeatureTables();
    WordDatabase::Transaction save(db);
    WriteIntSetting(db, settings::hideAnswer, mode.HidesAnswers() ? 1 : 0);
    WriteSetting(db, settings::direction,
                 mode.Direction() == RecallDirection::englishToJapanese ? settings::englishToJapanese
                                                                        : settings::japaneseToEnglish);
    save.Commit();
}

} // namespace recall
