// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontWarmUp::FontWarmUp()
{
    try {
        // FcInit makes the configuration current for the whole process;
        // Pango finds it there.
        thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Without a thread, the window's first text sets fontconfig up, as
        // it always did.
    }
}

FontWarmUp::~FontWarmUp()
{
    if (thread.joinable())
        thread.join();
}
