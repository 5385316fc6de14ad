// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks that start the real main window need around it.
#pragma once

#include <filesystem>

// Copies the files resources/CMakeLists.txt stages into a run folder (the
// layout files, the help page, the images, the tips) into folder.
void CopyDeliveredFiles(const std::filesystem::path& resources, const std::filesystem::path& folder);
