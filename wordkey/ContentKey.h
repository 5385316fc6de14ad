// SPDX-License-Identifier: GPL-3.0-or-later
// How a word is known across dictionary releases: by its written forms,
// readings and glosses, whatever the word's id in one file. The importer's
// --keep-progress and the synced journals both match words by these keys.
// Plain C++ with no library, so that the importer (which links nothing of
// wxWidgets) and the program share one rule.
#pragma once

#include <string>
#include <vector>

namespace wordkey {

// A word as the matching sees it.
struct WordText {
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
    std::vector<std::string> glosses;
};

// Written forms and readings whatever their order: an importer that puts
// the common forms first must still find the same word.
std::string FormsKey(const std::vector<std::string>& writtenForms, const std::vector<std::string>& readings);

// The forms key and the glosses in their order: the same word of two
// releases unless its meaning was rewritten.
std::string ContentKey(const WordText& word);

// The written forms or the readings of a deleted word, which deleted_word
// keeps joined by line feeds; empty parts are none.
std::vector<std::string> SplitJoinedTexts(const std::string& joined);

} // namespace wordkey
