// SPDX-License-Identifier: GPL-3.0-or-later
// Japanese text split into words by MeCab (libmecab) with the IPA
// dictionary Debian installs: each word as written in the text, its
// dictionary form, its reading and its part of speech.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

struct mecab_t;

namespace morphology {

// One word of a text as MeCab reads it.
struct Token {
    wxString surface;      // as written in the text
    wxString baseForm;     // the dictionary form (食べ -> 食べる); the surface when MeCab has none
    wxString reading;      // of the surface, in hiragana; empty when MeCab does not know it
    wxString partOfSpeech; // the IPA dictionary's class (名詞, 動詞, 助詞...)
    wxString subclass;     // its first subclass (自立, 数, 固有名詞...)
};

// Whether a learner studies such a word as vocabulary: particles,
// auxiliaries, symbols, fillers, numbers and the words that only lean on
// the one before (the いる of 食べている) are no words of their own.
bool IsVocabulary(const Token& token);

class Analyser {
public:
    // The analyser on the Debian dictionary (/var/lib/mecab/dic/debian,
    // else the folder mecabrc names); none when no dictionary can be
    // loaded, with the reason in *why.
    static std::unique_ptr<Analyser> Open(wxString* why = nullptr);
    // The analyser on the dictionary in folder; none when it cannot be
    // loaded from there.
    static std::unique_ptr<Analyser> OpenDictionary(const wxString& folder, wxString* why = nullptr);
    ~Analyser();
    Analyser(const Analyser&) = delete;
    Analyser& operator=(const Analyser&) = delete;

    std::vector<Token> Split(const wxString& text) const;

private:
    explicit Analyser(mecab_t* tagger) : tagger(tagger) {}
    mecab_t* tagger;
};

} // namespace morphology
