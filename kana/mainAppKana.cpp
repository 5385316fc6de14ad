// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's kana table and romanisation.
#include "kana/Romaji.h"
#include "mainwindow/mainApp.h"

void mainApp::FillKanaTable()
{
    ::FillKanaTable(kanaToRomaji);
}

wxString mainApp::ToRomaji(const wxString& reading) const
{
    return ::ToRomaji(reading, kanaToRomaji);
}
