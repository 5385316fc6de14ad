// SPDX-License-Identifier: GPL-3.0-or-later
// The word lists of MeCab's IPA dictionary as Debian's mecab-ipadic installs
// them (/usr/share/mecab/dic/ipadic/*.csv, EUC-JP): which words stand on
// their own in running text.
#pragma once

#include "tools/import/WordKeySet.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace dictimport {

// A file of EUC-JP text in UTF-8, converted in one go; a line that is not
// EUC-JP is dropped, and the conversion goes on after it. Throws ImportError
// when iconv cannot convert. MeCab's lists and SKK's dictionaries are both
// in EUC-JP.
std::string EucJpFileText(const std::filesystem::path& file);

// The independent words of the lists, those that stand as a word of their
// own (not suffixes, prefixes, particles, auxiliaries, symbols, numerals,
// dependent nouns or proper names), by written form and reading.
using IpadicWords = WordKeySet;

// Whether a line of the lists (in UTF-8: surface, three ids, the cost, six
// part-of-speech fields, base form, reading, pronunciation) is an
// independent word.
bool IsIndependentWord(std::string_view line);

// Every *.csv of the folder. Throws ImportError when the folder holds no
// list that can be read; a line that is not EUC-JP is left out.
IpadicWords ReadIpadic(const std::string& folder);

} // namespace dictimport
