// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const Rgb& colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(const Rgb& first, const Rgb& second)
{
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReadableTextOn(const Rgb& background)
{
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}
