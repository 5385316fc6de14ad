// The main window's face of review/: the deck "Due for review" as the last
// item of the deck choice (after the part-of-speech items, so that every
// saved category index keeps its meaning), its counts and daily limit of new
// words, ratings that are grades, and the grade tool-tips of the rating
// buttons.
#include "deck/CommonWords.h"
#include "deck/PartOfSpeech.h"
#include "mainwindow/mainApp.h"
#include "review/GradeTips.h"
#include "review/ReviewDeck.h"
#include "store/FeatureSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <random>

namespace {

const char* const reviewDeckLabel = "Due for review";
// The deck new words come from, kept when the review deck is chosen so that
// the next start takes them from the same deck.
const char* const sourceCategorySetting = "review.new_from_category";
const char* const sourceRatingSetting = "review.new_from_rating";

std::time_t Now()
{
    return review::ProgramClock().Now();
}

// A deck in random order gives its new words in an order drawn once.
std::vector<Deck::WordId> InTheDecksOrder(std::vector<Deck::WordId> ids, bool randomOrder)
{
    if (randomOrder)
        std::shuffle(ids.begin(), ids.end(), std::mt19937(std::random_device{}()));
    return ids;
}

} // namespace

void mainApp::SetUpReview()
{
    reviewDeckIndex = categoryChoice->Append(reviewDeckLabel);
    reviewLabel = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ID_REVIEWLABEL")));
    reviewCountsText = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ID_REVIEWCOUNTS")));
    newWordsPerDayLabel = dynamic_cast<wxStaticText*>(FindWindow(XRCID("ID_NEWPERDAYLABEL")));
    wxButton* const buttons[] = {rate1Button, rate2Button, rate3Button, rate4Button};
    for (int n = 0; n < 4; ++n)
        describedRatingTips[n] = buttons[n]->GetToolTipText();
    // The spin control itself is made when the review deck is first chosen.
    Bind(wxEVT_SPINCTRL, &mainApp::OnNewWordsPerDayChange, this, XRCID("ID_NEWPERDAY"));
}

void mainApp::RememberNewWordSource(int categoryIndex, int ratingFilter)
{
    if (categoryIndex == reviewDeckIndex)
        return;
    newWordSourceCategory = categoryIndex;
    newWordSourceRating = ratingFilter;
}

std::vector<Deck::WordId> mainApp::NewWordSourceIds()
{
    if (newWordSourceCategory < 0) {
        // At start-up in the review deck: the deck it was last chosen from.
        newWordSourceCategory = static_cast<int>(ReadIntSetting(db, sourceCategorySetting, 0));
        newWordSourceRating = static_cast<int>(ReadIntSetting(db, sourceRatingSetting, 0));
    } else if (!db.IsReadOnly()) {
        WriteIntSetting(db, sourceCategorySetting, newWordSourceCategory);
        WriteIntSetting(db, sourceRatingSetting, newWordSourceRating);
    }
    // Coming straight from that deck, its ids are at hand as the learner
    // has them: narrowed and ordered as chosen, deletions taken out.
    if (!reviewDeckChosen && session.HasDeck() && !session.Definition().query.empty())
        return InTheDecksOrder(session.CurrentDeck().Ids(), session.Definition().randomOrder);
    // The review deck's own item names no category.
    const wxString label =
        newWordSourceCategory != reviewDeckIndex ? CategoryLabelAt(newWordSourceCategory) : wxString();
    const wxString code = CategoryCodeFor(label);
    const int rating = std::clamp(newWordSourceRating, 0, 4);
    const bool randomOrder = randomOrderBox->GetValue();
    const DeckDefinition source =
        rating > 0 ? RatingFilterDeck(rating, code, randomOrder) : CategoryDeck(code, randomOrder);
    return InTheDecksOrder(LoadCommonDeckIds(db, source, CommonChoice()), randomOrder);
}

void mainApp::ChooseReviewDeck(bool atStartUp)
{
    ratingFilterChoice->SetSelection(0);
    review::ReviewDeck built = review::BuildReviewDeck(db, Now(), review::NewWordsPerDay(db), NewWordSourceIds());
    reviewDeckChosen = true;
    ShowReviewControls();
    // The deck changes from day to day, so a saved position means nothing
    // in it: a start in the review deck begins at its first card.
    UseIdDeck(std::move(built.ids), !atStartUp);
    // Also when the deck is empty and no card was shown.
    ShowGradeTips();
}

void mainApp::LeaveReviewDeck()
{
    reviewDeckChosen = false;
    ShowReviewControls();
    Guarded([this] { ShowGradeTips(); });
}

void mainApp::ShowReviewControls()
{
    if (reviewDeckChosen && newWordsPerDaySpin == nullptr && newWordsPerDayLabel != nullptr)
        newWordsPerDaySpin = dynamic_cast<wxSpinCtrl*>(LoadDeferredControl(
            "ID_NEWPERDAY", "wxSpinCtrl", newWordsPerDayLabel, wxSizerFlags().CenterVertical()));
    for (wxWindow* control : std::initializer_list<wxWindow*>{reviewLabel, reviewCountsText, newWordsPerDayLabel,
                                                             newWordsPerDaySpin}) {
        if (control != nullptr)
            control->Show(reviewDeckChosen);
    }
    // Called from outside a guarded action too (leaving the search results).
    if (reviewDeckChosen) {
        Guarded([this] {
            if (newWordsPerDaySpin != nullptr)
                newWordsPerDaySpin->SetValue(review::NewWordsPerDay(db));
            ShowReviewCounts();
        });
    }
    panel->Layout();
}

void mainApp::ShowReviewCounts()
{
    if (!reviewDeckChosen || reviewCountsText == nullptr)
        return;
    const review::ReviewCounts counts = review::CountReviews(db, Now(), review::NewWordsPerDay(db));
    reviewCountsText->SetLabel(wxString::Format("%d due, %d new left today", counts.due, counts.newLeft));
    reviewCountsText->GetParent()->Layout();
}

void mainApp::OnNewWordsPerDayChange(wxSpinEvent&)
{
    Guarded([this] {
        review::SetNewWordsPerDay(db, newWordsPerDaySpin->GetValue());
        ShowReviewCounts();
    });
}

bool mainApp::GradingApplies()
{
    return reviewDeckChosen || recall.HidesAnswers();
}

void mainApp::ShowGradeTips()
{
    wxButton* const buttons[] = {rate1Button, rate2Button, rate3Button, rate4Button};
    if (!GradingApplies()) {
        if (gradeTipsShown) {
            for (int n = 0; n < 4; ++n)
                buttons[n]->SetToolTip(describedRatingTips[n]);
            gradeTipsShown = false;
        }
        return;
    }
    const std::optional<Deck::WordId> word = session.WordOnDisplay();
    const std::array<wxString, 4> tips = review::GradeTips(db, word, Now());
    for (int n = 0; n < 4; ++n)
        buttons[n]->SetToolTip(tips[n]);
    gradeTipsShown = true;
}

bool mainApp::GradeCurrentWord(int grade)
{
    lastGrade.reset();
    if (!GradingApplies())
        return false;
    lastGrade = review::RecordGrade(db, currentWordId, grade, Now());
    HighlightRating(grade);
    session.RatingRecorded(grade);
    ShowReviewCounts();
    ShowGradeTips();
    return true;
}
