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

// share of the way from one colour to the other, 0 to 1.
Rgb Mix(const Rgb& from, const Rgb& to, double share)
{
    auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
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

Rgb FitContrast(const Rgb& colour, const Rgb& background, double ratio)
{
    if (ContrastRatio(colour, background) >= ratio)
        return colour;
    // Black or white reaches more than 4.58:1 on any background; the
    // contrast grows steadily on the way there, so halving finds the least
    // mix that reads.
    const Rgb target = ReadableTextOn(background);
    double low = 0, high = 1;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Mix(colour, target, middle), background) >= ratio ? high : low) = middle;
    }
    const Rgb fitted = Mix(colour, target, high);
    return ContrastRatio(fitted, background) >= ratio ? fitted : target;
}

CardPalette ThemeCardPalette(const Rgb& windowBackground, const Rgb& windowText)
{
    const Rgb text = FitContrast(windowText, windowBackground);
    // The romaji line stays softer than the word, as on the light card:
    // halfway to the background, then back as far as it must.
    // A text that only just reads leaves no room for a softer colour.
    const Rgb muted = FitContrast(Mix(text, windowBackground, 0.5), windowBackground);
    const bool softer = ContrastRatio(muted, windowBackground) <= ContrastRatio(text, windowBackground);
    return {windowBackground, text, softer ? muted : text};
}
