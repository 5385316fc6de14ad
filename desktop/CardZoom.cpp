// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/CardZoom.h"

#include "store/FeatureSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace cardzoom {

// The key Read and Write share: a different text here would leave a zoom level already stored
// unread.
const char* const settingName = "card.zoom";

namespace {

// Must stay in ascending order: Larger and Smaller search it by bisection.
constexpr int levels[] = {50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr int smallestPointSize = 5;

} // namespace

int Nearest(int percent)
{
    // On a tie the first, lower level wins: 105 is 5 away from both 100 and 110, and gives 100.
    return *std::min_element(std::begin(levels), std::end(levels),
                             [percent](int a, int b) { return std::abs(a - percent) < std::abs(b - percent); });
}

int Larger(int percent)
{
    // Snapping comes first, so 104 counts as 100 and steps to 110. At 300 nothing greater is found
    // and the last level is returned.
    const int* next = std::upper_bound(std::begin(levels), std::end(levels), Nearest(percent));
    return next == std::end(levels) ? levels[std::size(levels) - 1] : *next;
}

int Smaller(int percent)
{
    const int* at = std::lower_bound(std::begin(levels), std::end(levels), Nearest(percent));
    return at == std::begin(levels) ? levels[0] : *(at - 1);
}

int FontSize(int basePointSize, int percent)
{
    // 11 points at 150 percent is 16.5, rounded to 17; 8 points at 50 percent would be 4 and is
    // raised to 5.
    return std::max(smallestPointSize, static_cast<int>(std::lround(basePointSize * percent / 100.0)));
}

int ZoomForCardHeight(int percent, int cardHeight)
{
    // A card 570 high gives 570 / 380 = 1.5, so 110 percent becomes 165. The result need not be
    // one of the levels.
    const double scale = std::clamp(double(cardHeight) / layoutCardHeight, 1.0, 2.5);
    return static_cast<int>(std::lround(percent * scale));
}

int Read(WordDatabase& db)
{
    const long long stored = ReadIntSetting(db, settingName, normal);
    // Clamped while still a long long, so that the cast to int cannot change the number; a stored
    // 0 then reads as 50, and 1000 as 300.
    return Nearest(static_cast<int>(std::clamp<long long>(stored, 0, 1000)));
}

void Write(WordDatabase& db, int percent)
{
    WriteIntSetting(db, settingName, Nearest(percent));
}

} // namespace cardzoom
