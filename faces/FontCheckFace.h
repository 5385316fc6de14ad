// SPDX-License-Identifier: GPL-3.0-or-later
// Says once, after the window is up, when no installed font has the
// Japanese characters (desktop/JapaneseFonts.h): the cards would show a
// box for each. Once dismissed, the message is remembered in the setting
// table and not shown again.
#pragma once

#include "faces/StudyHost.h"

class FontCheckFace {
public:
    explicit FontCheckFace(StudyHost& host);

    // The setting that remembers the message was shown.
    static const char* const shownSetting;

private:
    void Check();

    StudyHost& host;
};
