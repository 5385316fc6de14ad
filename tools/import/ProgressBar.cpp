#include "tools/import/ProgressBar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dictimport {
namespace {

constexpr int defaultWidth = 80;
constexpr int narrowestBar = 10;
constexpr auto redrawEvery = std::chrono::milliseconds(100);

int TerminalWidth()
{
    winsize size {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return defaultWidth;
}

std::string Duration(double seconds)
{
    const long total = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

} // namespace

std::string FormatProgressLine(std::uint64_t words, double fraction, double elapsedSeconds, int width)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    const double rate = elapsedSeconds > 0 ? words / elapsedSeconds : 0;
    // Time left from the share of the file read, which is known from the
    // start, unlike the number of words.
    const std::string left =
        fraction > 0.005 ? Duration(elapsedSeconds * (1 - fraction) / fraction) + " left" : "--:-- left";
    char text[128];
    std::snprintf(text, sizeof text, " %3d%%  %llu words  %.0f words/s  %s", static_cast<int>(fraction * 100),
                  static_cast<unsigned long long>(words), rate, left.c_str());
    const int barWidth = std::max(narrowestBar, width - 1 - 2 - static_cast<int>(std::char_traits<char>::length(text)));
    const int filled = static_cast<int>(fraction * barWidth);
    std::string line = "[" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]" + text;
    if (static_cast<int>(line.size()) >= width)
        line.resize(std::max(0, width - 1));
    return line;
}

std::string FormatProgressRecord(std::uint64_t words, double fraction)
{
    return "progress " + std::to_string(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100)) + " " +
           std::to_string(words);
}

ProgressBar::ProgressBar(std::ostream& stream, ProgressStyle progressStyle)
    : out(stream), style(progressStyle), width(style == ProgressStyle::terminal ? TerminalWidth() : defaultWidth)
{
}

void ProgressBar::Update(std::uint64_t words, double fraction)
{
    if (style == ProgressStyle::none)
        return;
    const Clock::time_point now = Clock::now();
    if (drawn && now - lastDrawn < redrawEvery)
        return;
    if (style == ProgressStyle::lines) {
        // Whole lines, nothing to clear: "drawn" only paces them.
        out << FormatProgressRecord(words, fraction) << '\n' << std::flush;
        lastDrawn = now;
        drawn = true;
        return;
    }
    const double elapsed = std::chrono::duration<double>(now - started).count();
    out << '\r' << FormatProgressLine(words, fraction, elapsed, width) << "\x1b[K" << std::flush;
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

void ProgressBar::Clear()
{
    if (drawn && style == ProgressStyle::terminal)
        out << "\r\x1b[K" << std::flush;
    drawn = false;
}

} // namespace dictimport
