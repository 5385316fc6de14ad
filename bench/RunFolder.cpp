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
    // The tools' bitmaps are SVG files, and the window's icons are in
    // icons/app: a bitmap the layout names and the folder lacks stops the
    // start with the toolkit's error box.
    if (fs::is_directory(resources / "icons")) {
        for (const auto& entry : fs::recursive_directory_iterator(resources / "icons")) {
            const fs::path ext = entry.path().extension();
            if (ext != ".png" && ext != ".svg")
                continue;
            const fs::path target = folder / "icons" / fs::relative(entry.path(), resources / "icons");
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        }
    }
}
