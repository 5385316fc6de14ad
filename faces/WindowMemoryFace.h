// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's size, position and maximised state, restored at the
// next start and fitted to the screen it opens on (auxwindows/WindowMemory).
#pragma once

#include "faces/StudyHost.h"

class WindowMemoryFace {
public:
    explicit WindowMemoryFace(StudyHost& host);
};
