// SPDX-License-Identifier: GPL-3.0-or-later
// The median of a benchmark's samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// NaN when there are no samples: no median exists, and NaN fails every
// comparison with a goal, so an empty measure never counts as met. Inline,
// since not every bench target builds a source file of bench/.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
