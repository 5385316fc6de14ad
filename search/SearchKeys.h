// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a search compares: every written form, reading and gloss is
// turned into keys when the index is built, and the typed query into the
// same kinds of key, so that one comparison of keys finds the word.
#pragma once

#include <wx/string.h>

#include <vector>

namespace search {

// The text in Unicode's compatibility form (NFKC): full-width Latin letters
// and digits as ASCII, half-width katakana as katakana, ligatures and
// compatibility kanji as what they stand for. The first step of every key.
wxString FoldWidths(const wxString& text);

// Widths folded, katakana as hiragana, letters in lower case: the key of a
// written form or reading, and of a typed kana or kanji query.
wxString FoldKana(const wxString& text);

// A (folded) kana reading in plain romaji: each kana its syllable, a small
// ya/yu/yo joined to the syllable before, a small vowel as its vowel, the
// small tsu doubling the next consonant, the long-vowel mark repeating the
// vowel before it. Characters that are not kana are left out.
wxString KanaToPlainRomaji(const wxString& kana);

// The loose key of romaji text: long vowels, doubled letters, apostrophes
// and hyphens no longer count, so that toukyou, tokyo and tōkyō agree.
wxString LooseRomaji(const wxString& romaji);

// The loose key of a reading, as the index holds it.
wxString LooseReadingKey(const wxString& reading);

// What a query means as romaji, as learners type it: Hepburn or kunrei
// spellings, macrons or doubled vowels, the program's own romaji
// ("sen'sei", "hune", "gakk&#333;").
struct RomajiQuery {
    bool isRomaji = false; // only romaji letters and marks were typed
    wxString kana;         // the whole syllables typed, as hiragana
    bool complete = false; // nothing is left over after the syllables
    wxString looseKey;     // loose key of all that was typed, for prefixes
};
RomajiQuery ParseRomaji(const wxString& query);

// The particles は, へ and を are typed as they sound, wa, e and o, and so
// come out of the romaji as わ, え and お. The readings the kana may stand
// for with such a kana read as its particle (こんにちわ: こんにちは), the
// kana itself not among them. Only the last few such kana count, and never
// the first kana: no word begins with a particle.
std::vector<wxString> ParticleSpellings(const wxString& kana);
constexpr std::size_t maxParticlePlaces = 3;
// A word and the particle after it, as a phrase is typed (わたしわ,
// "watashi wa"): the word; empty when the kana does not end in a particle
// sound or leaves less than minWordBeforeParticle kana before it.
wxString WordBeforeParticle(const wxString& kana);
constexpr std::size_t minWordBeforeParticle = 2;

// The words of an English text as the full-text index splits them: runs
// of letters and digits, lower case.
std::vector<wxString> EnglishWords(const wxString& text);

// The text a gloss is indexed as: the gloss, and one more word that stands
// for the whole gloss, its words joined by "_" (which the index counts as a
// letter): "(abbr) mail" gets "_mail", "to eat" "_eat", "post office"
// "_post_office", "dog (Canis (lupus) familiaris)" "_dog". Leading labels
// ("(abbr)", "{comp}"), a leading "to", "a", "an" or "the" and the notes in
// parentheses are no part of it. The widths are folded first. A phrase query would have to read
// the positions of every gloss; this word is looked up like any other.
wxString GlossIndexText(const wxString& gloss);
// The whole-gloss word of the given words; empty for none or too many.
wxString WholeGlossToken(const std::vector<wxString>& words);
constexpr std::size_t maxWholeGlossWords = 6;
// The words of a gloss or query that a whole gloss must consist of: the
// same leading words dropped, and the notes in parentheses set aside
// ("water (esp. cool, fresh water)" is "water").
std::vector<wxString> WholeGlossWords(const wxString& query);
// The text with everything in parentheses, nested or unclosed, left out.
wxString WithoutNotes(const wxString& text);

// Whether the text holds kana, kanji or other CJK characters (after
// FoldWidths, full-width Latin letters are no longer among them).
bool HasJapanese(const wxString& text);

// The typed text made safe to work with: numeric character references
// decoded, code points that are no characters and control characters
// dropped, the widths folded (FoldWidths), blanks trimmed, at most
// maxQueryLength characters.
wxString CleanQuery(const wxString& query);
constexpr std::size_t maxQueryLength = 100;

} // namespace search
