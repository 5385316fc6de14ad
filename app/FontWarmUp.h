// Fontconfig's set-up, begun on a thread of its own as the program starts.
#pragma once

#include <thread>

// The first text the window measures makes fontconfig read its
// configuration files and font caches, some milliseconds on the way to the
// first card; the toolkit's own start takes far longer, and fontconfig is
// thread-safe, so done beside it, that set-up is ready before the window
// needs it. Waits for the thread when destroyed.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread;
};
