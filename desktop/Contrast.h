// SPDX-License-Identifier: GPL-3.0-or-later
// Colour contrast as the WCAG 2 guidelines define it: the relative
// luminance of a colour, the ratio between two of them (1 to 21), and the
// text colour to put on a background so that a label stays readable in
// every theme.
#pragma once

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The ratio that normal text needs against its background.
constexpr double readableContrast = 4.5;

double RelativeLuminance(const Rgb& colour);
double ContrastRatio(const Rgb& first, const Rgb& second);
// Black or white, whichever stands out more on background.
Rgb ReadableTextOn(const Rgb& background);

// The colours of a card page that follows the desktop's theme: the
// theme's own window colours, with the text and the softer romaji colour
// moved towards black or white as far as readableContrast needs.
struct CardPalette {
    Rgb background;
    Rgb text;
    Rgb muted;
};

// colour as it stands when it reaches ratio against background; else mixed
// with the readable text colour for background, just enough to reach it.
Rgb FitContrast(const Rgb& colour, const Rgb& background, double ratio = readableContrast);
CardPalette ThemeCardPalette(const Rgb& windowBackground, const Rgb& windowText);
