// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the median of every benchmark as Google Benchmark reports it and
// prints them as tables: one row per deck, order and position, one column
// per way of doing the step, each against the program's own way.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Benchmark names are "measure/deck/order/position/variant".
std::string BenchName(const std::string& measure, const std::string& deck, const std::string& order,
                      const std::string& position, const std::string& variant);

class MedianCollector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved log stays readable.
    MedianCollector();
    void ReportRuns(const std::vector<Run>& reports) override;
    // Median in milliseconds; negative when the benchmark did not run.
    double MedianMs(const std::string& name) const;

private:
    std::map<std::string, double> medians;
};

struct TableColumn {
    std::string variant;
    std::string heading;
    // Another measure's benchmark, when the table borrows a column.
    std::string measure = {};
};

struct TableLayout {
    std::string measure;
    std::string title;
    // The program's own way; every other column gets its ratio to this one.
    std::string programVariant;
    std::vector<TableColumn> columns;
    // The program's median must stay under this, 0 for no goal.
    double goalMs = 0;
};

// Prints the table and returns the largest median of the program's column
// (negative when nothing ran).
double PrintTable(std::ostream& out, const MedianCollector& medians, const TableLayout& layout,
                  const std::vector<std::string>& rowKeys);
