// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/ProgressBar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dictimport {
namespace {

// Turns the state of an import into a bar for a terminal or a plain record for a program, and
// paces the output. The Format functions work from their arguments alone. Update and UpdateIndex
// hand Draw one closure for each form, and Draw calls the one its style needs, once the pacing
// lets it through. Both phases share lastDrawn and drawn; Clear resets drawn, so the drawing after
// a note is not held back.
constexpr int defaultWidth = 80;
// On a narrow terminal the bar stops shrinking here and BarLine cuts the end of the text instead.
constexpr int narrowestBar = 10;
constexpr auto redrawEvery = std::chrono::milliseconds(100);

// Asks about standard error; a failed call or a width of zero columns gives defaultWidth.
int TerminalWidth()
{
    winsize size {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return defaultWidth;
}

// Minutes are not carried into hours: 3725 seconds give 62:05.
std::string Duration(double seconds)
{
    const long total = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

// No estimate from too little: the first moments of a phase (the index's
// tables are made at once) say nothing of the rest.
std::string TimeLeft(double fraction, double elapsedSeconds)
{
    // Takes the rest to go at the pace so far: a quarter done after 30 seconds gives 30 * 0.75 /
    // 0.25 = 90, shown as 1:30 left. The lower limit on fraction also keeps the division away from
    // zero.
    return fraction > 0.005 && elapsedSeconds >= 0.5
        ? Duration(elapsedSeconds * (1 - fraction) / fraction) + " left"
        : "--:-- left";
}

// The bar filled to fraction, with text after it, within width columns.
std::string BarLine(double fraction, const char* text, int width)
{
    // One column stays free and two go to the brackets: at width 80 a text of 40 leaves a bar of
    // 37, a line of 79 in all.
    const int barWidth = std::max(narrowestBar, width - 1 - 2 - static_cast<int>(std::char_traits<char>::length(text)));
    const int filled = static_cast<int>(fraction * barWidth);
    std::string line = "[" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]" + text;
    if (static_cast<int>(line.size()) >= width)
        line.resize(std::max(0, width - 1));
    return line;
}

} // namespace

std::string FormatProgressLine(std::uint64_t words, double fraction, double elapsedSeconds, int width)
{
    // BarLine builds its strings from fraction, and a value outside 0 to 1 would make one of their
    // lengths negative.
    fraction = std::clamp(fraction, 0.0, 1.0);
    const double rate = elapsedSeconds > 0 ? words / elapsedSeconds : 0;
    // Time left from the share of the file read, which is known from the
    // start, unlike the number of words.
    char text[128];
    std::snprintf(text, sizeof text, " %3d%%  %llu words  %.0f words/s  %s", static_cast<int>(fraction * 100),
                  static_cast<unsigned long long>(words), rate, TimeLeft(fraction, elapsedSeconds).c_str());
    return BarLine(fraction, text, width);
}

std::string FormatIndexProgressLine(double fraction, double elapsedSeconds, int width)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    char text[128];
    std::snprintf(text, sizeof text, " %3d%%  search index  %s", static_cast<int>(fraction * 100),
                  TimeLeft(fraction, elapsedSeconds).c_str());
    return BarLine(fraction, text, width);
}

std::string FormatProgressRecord(std::uint64_t words, double fraction)
{
    return "progress " + std::to_string(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100)) + " " +
           std::to_string(words);
}

std::string FormatIndexProgressRecord(double fraction)
{
    return "index " + std::to_string(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100));
}

// width depends on style, which the class declares first and so initialises first. It is measured
// once, so a later change of the terminal's size goes unnoticed.
ProgressBar::ProgressBar(std::ostream& stream, ProgressStyle progressStyle)
    : out(stream), style(progressStyle), width(style == ProgressStyle::terminal ? TerminalWidth() : defaultWidth)
{
}

void ProgressBar::Update(std::uint64_t words, double fraction)
{
    Draw(
        started, [&](double elapsed) { return FormatProgressLine(words, fraction, elapsed, width); },
        [&] { return FormatProgressRecord(words, fraction); });
}

void ProgressBar::UpdateIndex(double fraction)
{
    // The index has its own clock, started by the first call, so that the time spent on the words
    // does not distort its estimate.
    if (!indexStarted)
        indexStarted = Clock::now();
    Draw(
        *indexStarted, [&](double elapsed) { return FormatIndexProgressLine(fraction, elapsed, width); },
        [&] { return FormatIndexProgressRecord(fraction); });
}

void ProgressBar::Draw(Clock::time_point since, const std::function<std::string(double)>& line,
                       const std::function<std::string()>& record)
{
    if (style == ProgressStyle::none)
        return;
    const Clock::time_point now = Clock::now();
    // An update that comes too soon is dropped, not put off, so the last one before Finish may
    // never show.
    if (drawn && now - lastDrawn < redrawEvery)
        return;
    if (style == ProgressStyle::lines) {
        // Whole lines, nothing to clear: "drawn" only paces them.
        out << record() << '\n' << std::flush;
        lastDrawn = now;
        drawn = true;
        return;
    }
    const double elapsed = std::chrono::duration<double>(now - since).count();
    // Without a newline the next drawing starts on the same row; the escape sequence erases what a
    // longer earlier line left behind.
    out << '\r' << line(elapsed) << "\x1b[K" << std::flush;
    lastDrawn = now;
    drawn = true;
}

void ProgressBar::Note(const std::string& line)
{
    Clear();
    out << line << '\n';
    if (style != ProgressStyle::none)
        out << std::flush;
}

void ProgressBar::Finish()
{
    Clear();
}

// Resetting drawn makes a second call write nothing, as when the destructor follows an explicit
// Finish.
void ProgressBar::Clear()
{
    if (drawn && style == ProgressStyle::terminal)
        out << "\r\x1b[K" << std::flush;
    drawn = false;
}

} // namespace dictimport
