// SPDX-License-Identifier: GPL-3.0-or-later
// Recall mode: whether the card on display still hides its answer. With
// "Hide answer" off every card is shown whole, as it always was.
#pragma once

#include "recall/QuestionPage.h"

class WordDatabase;

namespace recall {

class RecallMode {
public:
    bool HidesAnswers() const { return hideAnswer; }
    RecallDirection Direction() const { return direction; }
    void SetHideAnswer(bool hide);
    void SetDirection(RecallDirection newDirection) { direction = newDirection; }

    // A new card is shown: it starts with its question when answers are hidden.
    void CardShown() { answerHidden = hideAnswer; }
    // No card on display (none shown yet, or the deck changed).
    void NoCard() { answerHidden = false; }
    // True when there was an answer to show.
    bool Reveal();

    bool AnswerHidden() const { return answerHidden; }
    // A rating needs the answer: grading a card the learner has not seen
    // through would train nothing.
    bool RatingAllowed() const { return !answerHidden; }

private:
    bool hideAnswer = false;
    RecallDirection direction = RecallDirection::japaneseToEnglish;
    bool answerHidden = false;
};

// Kept in the setting table across starts.
namespace settings {
extern const char* const hideAnswer; // "recall.hide_answer": 1 or 0
extern const char* const direction;  // "recall.direction": the texts below
extern const char* const japaneseToEnglish;
extern const char* const englishToJapanese;
} // namespace settings

// Reading leaves the file as it is (defaults without the setting table);
// saving gives an older file the feature tables first. Throw StoreError.
void LoadRecallSettings(WordDatabase& db, RecallMode& mode);
void SaveRecallSettings(WordDatabase& db, const RecallMode& mode);

} // namespace recall
