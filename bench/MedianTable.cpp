// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/MedianTable.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

// Gathers the medians Google Benchmark computes and lays them out as text tables. The collector
// hands each batch of runs to the console reporter, then stores the median aggregates in
// milliseconds under the benchmark's name. PrintTable builds those names again from a layout and
// its row keys to look the medians up, so it must join the parts in the same order as BenchName.
// The benchmarks have to run before a table is printed. A negative number stands for a missing
// median throughout and ends up as "-" in a cell.
std::string BenchName(const std::string& measure, const std::string& deck, const std::string& order,
                      const std::string& position, const std::string& variant)
{
    return measure + "/" + deck + "/" + order + "/" + position + "/" + variant;
}

namespace {

double ToMs(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    return value;
}

std::string Ms(double ms)
{
    if (ms < 0)
        return "-";
    char text[32];
    // Three decimals below 10 ms, one from there on: 3.14159 becomes "3.142" and 42.27 becomes
    // "42.3".
    std::snprintf(text, sizeof text, ms < 10 ? "%.3f" : "%.1f", ms);
    return text;
}

std::string Ratio(double other, double program)
{
    // A program time of 0 is turned away as well, since it would be the divisor. With 5 ms against
    // the program's 2 ms the cell reads "2.5x".
    if (other < 0 || program <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx", other / program);
    return text;
}

std::string Pad(const std::string& text, std::size_t width)
{
    // The comparison comes first because the sizes are unsigned: subtracting a longer text from
    // the width would wrap to a huge count.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string PadLeft(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

MedianCollector::MedianCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

void MedianCollector::ReportRuns(const std::vector<Run>& reports)
{
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Repeated runs report their single repetitions and other aggregates too; only the median
        // is stored.
        if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        // The adjusted time is per iteration and in the run's own unit, hence the conversion. A
        // later report under the same name replaces the earlier one.
        medians[run.run_name.function_name] = ToMs(run.GetAdjustedRealTime(), run.time_unit);
    }
}

double MedianCollector::MedianMs(const std::string& name) const
{
    const auto found = medians.find(name);
    return found == medians.end() ? -1 : found->second;
}

double PrintTable(std::ostream& out, const MedianCollector& medians, const TableLayout& layout,
                  const std::vector<std::string>& rowKeys)
{
    // A row key is "deck/order/position".
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> headings = {"deck/order/position"};
    for (const TableColumn& column : layout.columns) {
        headings.push_back(column.heading + " ms");
        if (column.variant != layout.programVariant)
            headings.push_back("x");
    }
    double worst = -1;
    for (const std::string& key : rowKeys) {
        auto median = [&](const TableColumn& column) {
            const std::string& measure = column.measure.empty() ? layout.measure : column.measure;
            return medians.MedianMs(measure + "/" + key + "/" + column.variant);
        };
        // The program's median is found in a pass of its own, because its column may stand after
        // columns whose ratio needs it.
        double program = -1;
        bool any = false;
        for (const TableColumn& column : layout.columns) {
            any = any || median(column) >= 0;
            if (column.variant == layout.programVariant)
                program = median(column);
        }
        // A row without a single median is dropped; one with some of them stays and shows "-" in
        // the gaps.
        if (!any)
            continue;
        worst = std::max(worst, program);
        std::vector<std::string> row = {key};
        for (const TableColumn& column : layout.columns) {
            const double ms = median(column);
            row.push_back(Ms(ms));
            // Cells must be added under the same condition as the headings, since both share one
            // column index below.
            if (column.variant != layout.programVariant)
                row.push_back(Ratio(ms, program));
        }
        cells.push_back(row);
    }
    if (cells.empty())
        return worst;

    std::vector<std::size_t> widths(headings.size());
    for (std::size_t c = 0; c < headings.size(); ++c) {
        widths[c] = headings[c].size();
        for (const auto& row : cells)
            widths[c] = std::max(widths[c], row[c].size());
    }
    out << "\n" << layout.title << " (median of 7, ms; x = that column / the program's)\n";
    std::string line;
    for (std::size_t c = 0; c < headings.size(); ++c)
        line += (c == 0 ? Pad(headings[c], widths[c]) : "  " + PadLeft(headings[c], widths[c]));
    out << line << "\n" << std::string(line.size(), '-') << "\n";
    for (const auto& row : cells) {
        std::string text;
        for (std::size_t c = 0; c < row.size(); ++c)
            text += (c == 0 ? Pad(row[c], widths[c]) : "  " + PadLeft(row[c], widths[c]));
        out << text << "\n";
    }
    // The goal is strict: with 50 ms, a worst of 49.9 is met and 50 is not. A negative worst, when
    // the program's column has no median, is never met.
    if (layout.goalMs > 0)
        out << "goal: program under " << layout.goalMs << " ms everywhere; worst " << Ms(worst) << " ms: "
            << (worst >= 0 && worst < layout.goalMs ? "met" : "NOT met") << "\n";
    return worst;
}
