// A one-line progress bar for a terminal: words done, rate and time left.
// No Debian package offers one for C++, and this one is a few lines.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace dictimport {

// The bar's line for `width` columns; `fraction` is the share of the input
// read so far, 0 to 1.
std::string FormatProgressLine(std::uint64_t words, double fraction, double elapsedSeconds, int width);

// The line --progress-lines prints for a program that shows the progress
// itself (the first start's window): "progress PERCENT WORDS".
std::string FormatProgressRecord(std::uint64_t words, double fraction);

enum class ProgressStyle {
    none,     // output that is not a terminal
    terminal, // the bar, redrawn in place
    lines,    // one FormatProgressRecord line per redraw, for a program
};

class ProgressBar {
public:
    ProgressBar(std::ostream& out, ProgressStyle style);
    ~ProgressBar() { Finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Redraws at most ten times a second.
    void Update(std::uint64_t words, double fraction);
    // A line of its own above the bar (a warning), which the bar must not
    // overwrite.
    void Note(const std::string& line);
    // Clears the bar.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;
    void Clear();

    std::ostream& out;
    ProgressStyle style;
    int width;
    Clock::time_point started = Clock::now();
    Clock::time_point lastDrawn;
    bool drawn = false;
};

} // namespace dictimport
