// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/FsrsWeights.h"

#include "store/FeatureSettings.h"

#include <wx/tokenzr.h>
#include <wx/translation.h>

#include <cmath>

namespace review {

// Checks a typed or stored list of 19 weights and keeps it as text under one setting.
// WriteCustomWeights parses the input and stores it in a uniform form; ReadCustomWeights puts the
// stored text through the same check again, and SchedulerFsrs builds the scheduler from the result
// or, without one, from the defaults.
const char* const fsrsWeightsSetting = "review.fsrs_weights";

namespace {

// The lowest and highest first stability the optimizer allows, in days.
constexpr double minimumStability = 0.01;
constexpr double highestFirstStability = 100.0;

// Decimal numbers as the optimizer prints them, with a '.', whatever the
// locale says.
std::optional<double> ParseNumber(const wxString& text)
{
    double value = 0;
    // ToCDouble succeeds only when the whole text is a number, so "0.4x" is refused instead of
    // being read as 0.4.
    if (!text.ToCDouble(&value))
        return std::nullopt;
    return value;
}

wxString Bound(double value)
{
    return wxString::FromCDouble(value);
}

} // namespace

// Entry i bounds weight wi, both ends included, so the order must follow FsrsWeights. The first
// four are the first stabilities of Again to Easy.
const std::array<std::pair<double, double>, 19> fsrs5WeightBounds = {{
    {minimumStability, highestFirstStability},
    {minimumStability, highestFirstStability},
    {minimumStability, highestFirstStability},
    {minimumStability, highestFirstStability},
    {1.0, 10.0},
    {0.001, 4.0},
    {0.001, 4.0},
    {0.001, 0.75},
    {0.0, 4.5},
    {0.0, 0.8},
    {0.001, 3.5},
    {0.001, 5.0},
    {0.001, 0.25},
    {0.001, 0.9},
    {0.0, 4.0},
    {0.0, 1.0},
    {1.0, 6.0},
    {0.0, 2.0},
    {0.0, 2.0},
}};

WeightsCheck ParseFsrsWeights(const wxString& text)
{
    wxString list = text;
    list.Trim().Trim(false);
    // Brackets come off only as a pair; a single one stays attached to its number, which
    // ParseNumber then refuses.
    if (list.StartsWith("[") && list.EndsWith("]"))
        list = list.Mid(1, list.length() - 2);
    // wxTOKEN_STRTOK drops empty tokens, so ", " separates once and a trailing comma adds no
    // twentieth weight.
    const wxArrayString parts = wxStringTokenize(list, ", \t\r\n;", wxTOKEN_STRTOK);
    WeightsCheck check;
    if (parts.size() != 19) {
        check.problem = wxString::Format(_("FSRS-5 needs 19 weights, w0 to w18; this list has %zu."), parts.size());
        return check;
    }
    FsrsWeights weights{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<double> value = ParseNumber(parts[i]);
        // A NaN would slip through the bounds check below, since both of its comparisons are false
        // for it.
        if (!value || !std::isfinite(*value)) {
            check.problem = wxString::Format(_("Weight w%zu, \"%s\", is not a number."), i, parts[i]);
            return check;
        }
        const auto [lowest, highest] = fsrs5WeightBounds[i];
        if (*value < lowest || *value > highest) {
            check.problem = wxString::Format(_("Weight w%zu is %s, outside the bounds of FSRS-5 (%s to %s)."), i,
                                             parts[i], Bound(lowest), Bound(highest));
            return check;
        }
        weights[i] = *value;
    }
    // Set only after all 19 have passed, so a result carries either weights or a problem.
    check.weights = weights;
    return check;
}

wxString FsrsWeightsText(const FsrsWeights& weights)
{
    wxString text;
    // Written with '.' in every locale and a separator that ParseFsrsWeights splits on, so the
    // stored text can be read back.
    for (const double weight : weights)
        text += (text.empty() ? "" : ", ") + wxString::FromCDouble(weight);
    return text;
}

std::optional<FsrsWeights> ReadCustomWeights(WordDatabase& db)
{
    const std::optional<wxString> text = ReadSetting(db, fsrsWeightsSetting);
    if (!text || text->empty())
        return std::nullopt;
    // A set edited by hand into something the check refuses schedules with
    // the defaults rather than with nonsense.
    return ParseFsrsWeights(*text).weights;
}

Fsrs SchedulerFsrs(WordDatabase& db)
{
    const std::optional<FsrsWeights> weights = ReadCustomWeights(db);
    return weights ? Fsrs(*weights) : Fsrs();
}

WeightsCheck WriteCustomWeights(WordDatabase& db, const wxString& text)
{
    // Blank input goes back to the defaults: the empty text stored here is what ReadCustomWeights
    // takes for no custom set. Trim changes its string in place, hence the copy.
    if (wxString(text).Trim().Trim(false).empty()) {
        WriteSetting(db, fsrsWeightsSetting, wxString());
        return WeightsCheck{fsrs5DefaultWeights, {}};
    }
    WeightsCheck check = ParseFsrsWeights(text);
    // A refused list leaves the stored setting as it was; the caller gets the problem text.
    if (check.weights)
        WriteSetting(db, fsrsWeightsSetting, FsrsWeightsText(*check.weights));
    return check;
}

} // namespace review
