// SPDX-License-Identifier: GPL-3.0-or-later
// Fontconfig's set-up, begun on a thread of its own as the program starts.
#pragma once

#include <thread>

// The first text the window measures makes fontconfig read its
// configuration files and font caches, some milliseconds on the way to the
// first card. Fontconfig is thread-safe: begun before the layout files are
// loaded, beside them and the theme's style sheet that the first window
// loads, that set-up is ready when the window measures its first text.
// Waits for the thread when destroyed.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread;
};
