// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces/WindowMemoryFace.h"

#include "auxwindows/WindowMemory.h"

#include <wx/frame.h>

WindowMemoryFace::WindowMemoryFace(StudyHost& host)
{
    // Made before the window is first shown, so that it opens where it was.
    RememberWindow(host.Frame());
}
