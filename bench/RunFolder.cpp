// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/RunFolder.h"

namespace fs = std::filesystem;

void CopyDeliveredFiles(const fs::path& resources, const fs::path& folder)
{
    fs::create_directories(folder / "icons");
    for (const auto& entry : fs::directory_iterator(resources)) {
        const std::string ext = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        if (ext == ".xrc" || ext == ".htm" || ext == ".png" || name == "tips.txt")
            fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
    }
    if (fs::is_directory(resources / "icons")) {
        for (const auto& entry : fs::directory_iterator(resources / "icons")) {
            // The tool bar's icons are SVG files, drawn at every size.
            if (entry.path().extension() == ".png" || entry.path().extension() == ".svg")
                fs::copy_file(entry.path(), folder / "icons" / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        }
    }
}
