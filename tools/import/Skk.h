// SPDX-License-Identifier: GPL-3.0-or-later
// The small one of SKK's dictionaries for kana-to-kanji input, as Debian's
// skkdic-extra installs it (/usr/share/skk/SKK-JISYO.S, EUC-JP): some 3,400
// readings, the basic vocabulary an input method must know first. Its
// graded siblings (.M, .ML, .L) hold the newspaper words as well.
#pragma once

#include "tools/import/WordKeySet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dictimport {

// The file the folder must hold.
extern const char* const skkSmallDictionary;

// The words of the dictionary by written form and reading in hiragana. A
// word of the okuri-ari part has the okurigana's letter after its reading
// (書 read "かk"), so that it is never taken for a word written without
// okurigana.
using SkkWords = WordKeySet;

// One line of the dictionary in UTF-8: "かさ /笠/傘;umbrella/" is the reading
// かさ with the candidates 笠 and 傘; a line of the okuri-ari part, "かk
// /書/", has the letter k of the okurigana too. Comments (;), Lisp
// candidates ("(concat ...)"), the okurigana blocks ("[く/書/]"), prefixes
// and suffixes (お>, >かい), numerals (#) and Latin abbreviations give
// nothing.
struct SkkEntry {
    std::string reading;
    // The Latin letter of the okurigana in the okuri-ari part; 0 else.
    char okuri = 0;
    std::vector<std::string> candidates;
};
std::optional<SkkEntry> ParseSkkLine(std::string_view line);

// The letter SKK writes for okurigana that begin with this kana (く: k,
// べ: b, っ: t, ん: n, あ: a); 0 for anything else.
char SkkOkuriLetter(char32_t kana);

// A written form that ends in kana, with its reading, as the okuri-ari part
// writes it: 食べる read たべる is 食 read "たb". Nothing for a form without
// kanji before its kana, or a reading that does not end as the form does.
struct SkkKey {
    std::string writtenForm;
    std::string reading;
};
std::optional<SkkKey> SkkOkuriKey(std::string_view writtenForm, std::string_view reading);

// FOLDER/SKK-JISYO.S. Throws ImportError when it cannot be read or holds
// no entry.
SkkWords ReadSkk(const std::string& folder);

} // namespace dictimport
