// SPDX-License-Identifier: GPL-3.0-or-later
// The word tables alone, with their fixed rows, as a file made before the
// features has them: the starting point of every test of an older file.
#pragma once

inline const char* const wordTablesBeforeFeatures =
    "CREATE TABLE main (id INTEGER PRIMARY KEY, frequency_id INTEGER NOT NULL DEFAULT 0, nbview INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE kanji (main_id INTEGER NOT NULL, kanji TEXT NOT NULL);"
    "CREATE TABLE hirakata (main_id INTEGER NOT NULL, hirakata TEXT NOT NULL);"
    "CREATE TABLE english (main_id INTEGER NOT NULL, english TEXT NOT NULL);"
    "CREATE TABLE category (main_id INTEGER NOT NULL, category TEXT NOT NULL);"
    "CREATE TABLE pref (id INTEGER PRIMARY KEY, pref INTEGER NOT NULL);"
    "CREATE TABLE quitstate (id INTEGER PRIMARY KEY, quitstate INTEGER NOT NULL);"
    "INSERT INTO pref VALUES (1, 0), (2, 0); INSERT INTO quitstate VALUES (1, 0), (2, 0);";
