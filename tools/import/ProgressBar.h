// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line progress bar for a terminal: words done, rate and time left.
// No Debian package offers one for C++, and this one is a few lines.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace dictimport {

// The bar's line for `width` columns; `fraction` is the share of the input
// read so far, 0 to 1.
std::string FormatProgressLine(std::uint64_t words, double fraction, double elapsedSeconds, int width);
// The line of the last phase, the search index; `fraction` is its share
// done and the time left is counted from its start.
std::string FormatIndexProgressLine(double fraction, double elapsedSeconds, int width);

// The line --progress-lines prints for a program that shows the progress
// itself (the first start's window): "progress PERCENT WORDS".
std::string FormatProgressRecord(std::uint64_t words, double fraction);
// The line of the search index's phase: "index PERCENT".
std::string FormatIndexProgressRecord(double fraction);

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
    // The same for the search index, after the words.
    void UpdateIndex(double fraction);
    // A line of its own above the bar (a warning), which the bar must not
    // overwrite.
    void Note(const std::string& line);
    // Clears the bar.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;
    void Clear();
    // The bar's line for a terminal, from the seconds since the phase began;
    // the record for a program.
    void Draw(Clock::time_point since, const std::function<std::string(double)>& line,
              const std::function<std::string()>& record);

    std::ostream& out;
    ProgressStyle style;
    int width;
    Clock::time_point started = Clock::now();
    Clock::time_point lastDrawn;
    std::optional<Clock::time_point> indexStarted;
    bool drawn = false;
};

} // namespace dictimport
