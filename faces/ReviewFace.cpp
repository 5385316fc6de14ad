// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/ReviewFace.h"

#include "deck/CommonWords.h"

#include "review/DayDone.h"
#include "review/FsrsWeights.h"
#include "review/GradeTips.h"
#include "review/ReviewDeck.h"
#include "store/Clock.h"
#include "store/FeatureSettings.h"
#include "ui/Accessible.h"
#include "ui/DeferredControl.h"
#include "ui/KeyTable.h"
#include "ui/MenuItems.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <random>

namespace {

const char* const reviewDeckLabel = wxTRANSLATE("Due for review");
// The deck new words come from, kept when the review deck is chosen so that
// the next start takes them from the same deck.
const char* const sourceCategorySetting = "review.new_from_category";
const char* const sourceRatingSetting = "review.new_from_rating";
// 1: a grade goes on to the next card (the default), 0: the card stays.
const char* const nextAfterGradeSetting = "study.next_after_grade";
// 1: new words come in frequency order (the default), 0: in the deck's.
const char* const newByFrequencySetting = "review.new_by_frequency";

std::time_t Now()
{
    return ProgramClock().Now();
}

// A deck in random order gives its new words in an order drawn once;
// one in word order gives them by frequency unless the learner turned
// that off.
std::vector<Deck::WordId> InTheDecksOrder(WordDatabase& db, std::vector<Deck::WordId> ids, bool randomOrder,
                                          bool byFrequency)
{
    if (randomOrder)
        std::shuffle(ids.begin(), ids.end(), std::mt19937(std::random_device{}()));
    else if (byFrequency)
        ids = InFrequencyOrder(db, std::move(ids));
    return ids;
}

template <typename Control>
Control* Find(wxWindow& frame, const char* xrcName)
{
    return dynamic_cast<Control*>(frame.FindWindow(XRCID(xrcName)));
}

} // namespace

ReviewFace::ReviewFace(StudyHost& host) : host(host), controls(host.Controls())
{
    deckIndex = controls.categoryChoice->Append(wxGetTranslation(reviewDeckLabel));
    wxFrame& frame = host.Frame();
    reviewLabel = Find<wxStaticText>(frame, "ID_REVIEWLABEL");
    countsText = Find<wxStaticText>(frame, "ID_REVIEWCOUNTS");
    newWordsPerDayLabel = Find<wxStaticText>(frame, "ID_NEWPERDAYLABEL");
    reviewsPerDayLabel = Find<wxStaticText>(frame, "ID_REVIEWSPERDAYLABEL");
    for (int n = 0; n < 4; ++n)
        describedRatingTips[n] = controls.rateButtons[n]->GetToolTipText();
    // The spin control itself is made when the review deck is first chosen.
    frame.Bind(wxEVT_SPINCTRL, &ReviewFace::OnNewWordsPerDayChange, this, XRCID("ID_NEWPERDAY"));
    frame.Bind(wxEVT_SPINCTRL, &ReviewFace::OnReviewsPerDayChange, this, XRCID("ID_REVIEWSPERDAY"));
    newByFrequencyItem = FindMenuItem(frame, "ID_NEWBYFREQUENCY");
    if (newByFrequencyItem != nullptr) {
        newByFrequencyItem->Check(ReadIntSetting(host.Database(), newByFrequencySetting, 1) == 1);
        frame.Bind(wxEVT_MENU, &ReviewFace::OnNewByFrequencyToggle, this, XRCID("ID_NEWBYFREQUENCY"));
    }
    nextAfterGradeItem = FindMenuItem(frame, "ID_NEXTAFTERGRADE");
    if (nextAfterGradeItem != nullptr) {
        // Reading never changes the file; a file without the setting moves on.
        nextAfterGradeItem->Check(ReadIntSetting(host.Database(), nextAfterGradeSetting, 1) == 1);
        frame.Bind(wxEVT_MENU, &ReviewFace::OnNextAfterGradeToggle, this, XRCID("ID_NEXTAFTERGRADE"));
    }
    host.Keys().Add({{wxACCEL_CTRL | wxACCEL_SHIFT, 'A', "ID_NEXTAFTERGRADE"},
                     {wxACCEL_CTRL | wxACCEL_SHIFT, 'N', "ID_NEWBYFREQUENCY"}});
}

bool ReviewFace::MovesOnAfterGrade() const
{
    return nextAfterGradeItem == nullptr || nextAfterGradeItem->IsChecked();
}

void ReviewFace::OnNextAfterGradeToggle(wxCommandEvent& event)
{
    FollowCommand(*nextAfterGradeItem, event);
    // A read-only file was reported at start-up: the choice lasts for this
    // session.
    if (!host.Database().IsReadOnly())
        host.Guarded([this] {
            WriteIntSetting(host.Database(), nextAfterGradeSetting, nextAfterGradeItem->IsChecked() ? 1 : 0);
        });
}

bool ReviewFace::NewWordsByFrequency() const
{
    return newByFrequencyItem == nullptr || newByFrequencyItem->IsChecked();
}

void ReviewFace::OnNewByFrequencyToggle(wxCommandEvent& event)
{
    // Its key acts with the review deck alone, as its item does.
    if (!newByFrequencyItem->IsEnabled())
        return;
    FollowCommand(*newByFrequencyItem, event);
    if (!host.Database().IsReadOnly())
        host.Guarded([this] {
            WriteIntSetting(host.Database(), newByFrequencySetting, newByFrequencyItem->IsChecked() ? 1 : 0);
        });
}

bool ReviewFace::InReviewDeck() const
{
    return host.Session().Mode() == StudyMode::reviewDeck;
}

void ReviewFace::RememberNewWordSource(int categoryIndex, int ratingFilter)
{
    if (categoryIndex == deckIndex)
        return;
    newWordSourceCategory = categoryIndex;
    newWordSourceRating = ratingFilter;
}

std::vector<Deck::WordId> ReviewFace::NewWordSourceIds()
{
    WordDatabase& db = host.Database();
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
    const StudySession& session = host.Session();
    if (session.Mode() == StudyMode::categoryDeck)
        return InTheDecksOrder(db, session.CurrentDeck().Ids(), session.Definition().randomOrder,
                               NewWordsByFrequency());
    // The review deck's own item names no category.
    const int category = newWordSourceCategory != deckIndex ? newWordSourceCategory : -1;
    return InTheDecksOrder(db, host.CategoryDeckIds(category, std::clamp(newWordSourceRating, 0, 4)),
                           controls.randomOrderBox->GetValue(), NewWordsByFrequency());
}

void ReviewFace::Choose(CountView firstView)
{
    controls.ratingFilterChoice->SetSelection(0);
    WordDatabase& db = host.Database();
    review::ReviewDeck built = review::BuildReviewDeck(db, Now(), review::NewWordsPerDay(db), NewWordSourceIds(),
                                                       review::ReviewsPerDay(db));
    // The deck changes from day to day, so a saved position means nothing
    // in it: a start in the review deck begins at its first card.
    host.StudyIds(StudyMode::reviewDeck, std::move(built.ids), firstView);
}

void ReviewFace::ShowFinishedIfDone()
{
    StudySession& session = host.Session();
    if (!study::RoundFinished(session))
        return;
    // No word stays on display for a stray key to grade.
    session.ClearDisplay();
    host.HighlightRating(0);
    controls.cardPage->SetPage(review::DayDonePageText(review::ReadDayDone(host.Database(), Now()), Now()));
    SayCardPage(*controls.cardPage);
    for (wxButton* button : controls.rateButtons)
        button->Disable();
    ShowGradeTips();
}

void ReviewFace::DeckChanged()
{
    ShowControls();
    // Also when the deck is empty and no card was shown.
    host.Guarded([this] { ShowGradeTips(); });
}

void ReviewFace::ShowControls()
{
    const bool shown = InReviewDeck();
    if (shown && newWordsPerDaySpin == nullptr && newWordsPerDayLabel != nullptr)
        newWordsPerDaySpin = dynamic_cast<wxSpinCtrl*>(LoadControlAfter(
            "ID_NEWPERDAY", "wxSpinCtrl", newWordsPerDayLabel, wxSizerFlags().CenterVertical()));
    if (shown && reviewsPerDaySpin == nullptr && reviewsPerDayLabel != nullptr)
        reviewsPerDaySpin = dynamic_cast<wxSpinCtrl*>(LoadControlAfter(
            "ID_REVIEWSPERDAY", "wxSpinCtrl", reviewsPerDayLabel, wxSizerFlags().CenterVertical()));
    for (wxWindow* control : std::initializer_list<wxWindow*>{reviewLabel, countsText, newWordsPerDayLabel,
                                                              newWordsPerDaySpin, reviewsPerDayLabel,
                                                              reviewsPerDaySpin}) {
        if (control != nullptr)
            control->Show(shown);
    }
    // Its menu item acts on the review deck alone, as its box was shown
    // with that deck alone.
    if (newByFrequencyItem != nullptr)
        newByFrequencyItem->Enable(shown);
    if (shown) {
        host.Guarded([this] {
            if (newWordsPerDaySpin != nullptr)
                newWordsPerDaySpin->SetValue(review::NewWordsPerDay(host.Database()));
            if (reviewsPerDaySpin != nullptr)
                reviewsPerDaySpin->SetValue(review::ReviewsPerDay(host.Database()));
            ShowCounts();
        });
    }
    controls.panel->Layout();
}

void ReviewFace::ShowCounts()
{
    if (!InReviewDeck() || countsText == nullptr)
        return;
    WordDatabase& db = host.Database();
    const review::ReviewCounts counts =
        review::CountReviews(db, Now(), review::NewWordsPerDay(db), review::ReviewsPerDay(db));
    countsText->SetLabel(
        wxString::Format(_("%d due, %d new left today; %d due tomorrow"), counts.due, counts.newLeft, counts.dueTomorrow));
    countsText->GetParent()->Layout();
}

void ReviewFace::OnReviewsPerDayChange(wxSpinEvent&)
{
    host.Guarded([this] {
        review::SetReviewsPerDay(host.Database(), reviewsPerDaySpin->GetValue());
        ShowCounts();
    });
}

void ReviewFace::OnNewWordsPerDayChange(wxSpinEvent&)
{
    host.Guarded([this] {
        review::SetNewWordsPerDay(host.Database(), newWordsPerDaySpin->GetValue());
        ShowCounts();
    });
}

void ReviewFace::ShowGradeTips()
{
    const std::array<wxButton*, 4>& buttons = controls.rateButtons;
    if (host.KindOfRating() != study::RatingKind::grade) {
        if (gradeTipsShown) {
            for (int n = 0; n < 4; ++n)
                buttons[n]->SetToolTip(describedRatingTips[n]);
            gradeTipsShown = false;
        }
        return;
    }
    const std::optional<Deck::WordId> word = host.Session().WordOnDisplay();
    std::array<wxString, 4> tips = review::GradeTips(host.Database(), word, Now(), review::SchedulerFsrs(host.Database()));
    // In the review round a forgotten word is seen again today.
    if (InReviewDeck()) {
        const bool firstReview = !word || !review::ReadMemoryState(host.Database(), *word);
        for (int grade = review::gradeAgain; grade <= review::gradeEasy; ++grade) {
            if (study::ComesBackToday(grade, firstReview))
                tips[grade - 1] = wxString::Format(_("%d %s: again today"), grade, review::GradeName(grade));
        }
    }
    for (int n = 0; n < 4; ++n)
        buttons[n]->SetToolTip(tips[n]);
    gradeTipsShown = true;
}

std::optional<study::MoveOnOutcome> ReviewFace::Rated(study::RatingOutcome& outcome)
{
    if (host.KindOfRating() != study::RatingKind::grade)
        return std::nullopt;
    ShowCounts();
    ShowGradeTips();
    if (!outcome.grade || !MovesOnAfterGrade())
        return std::nullopt;
    return study::MoveOnAfterGrade(host.Session(), *outcome.grade, outcome.undo ? &*outcome.undo : nullptr);
}
