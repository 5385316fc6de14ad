// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency rank of every word (table word_rank): rank 1 is the word a
// learner needs first. No frequency list of Japanese words comes with the
// dictionaries, so the rank is a score made of signals the dictionary and
// a few Debian packages give; docs/importer.md has the rule and its figures.
#pragma once

#include "tools/import/Ipadic.h"
#include "tools/import/Kanjidic.h"
#include "tools/import/Skk.h"
#include "tools/import/Sqlite.h"
#include "tools/import/Wordnet.h"

#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dictimport {

// What the rank needs of a word, in the shape of the word tables.
struct RankWord {
    long long id = 0;
    std::vector<std::string> writtenForms;
    std::vector<std::string> readings;
    // The rank of table priority (PriorityRank: 1 to 48 the nf bands, 49
    // other marks, 50 EDICT's (P)); 0 for a word without a mark.
    int priorityRank = 0;
    // The first English gloss of a word with a priority mark; read only
    // when WordNet's counts are used.
    std::string firstGloss;
};

// The former JLPT level of each kanji, from KANJIDIC2 (4 the easiest).
using KanjiLevels = std::unordered_map<char32_t, int>;

// The signals from outside the dictionary; an absent one adds nothing.
struct RankSignals {
    std::optional<KanjiLevels> kanjiLevels;
    std::optional<IpadicWords> ipadicWords;
    std::optional<EnglishCounts> englishCounts;
    // Used with kanjiLevels only.
    std::optional<SkkWords> skkWords;
};

// The words' forms: the written forms, or for a word in kana only its
// readings. The first one is the word's headword.
const std::vector<std::string>& FormsOf(const RankWord& word);

// For each word, the number of other words one of whose forms contains one
// of its forms (the largest over its forms): 学校 is inside 小学校, 学校給食
// and some hundred more. Everyday words are the building blocks of many.
std::vector<int> ContainmentCounts(const std::vector<RankWord>& words);

// How easy the kanji of a form are, from their JLPT level (4: 1.0, 3: 0.8,
// 2: 0.5, 1: 0.3, none: 0): the mean and the least over its kanji. Nothing
// for a form without kanji.
struct KanjiEase {
    double mean = 0;
    double least = 0;
};
std::optional<KanjiEase> KanjiEaseOf(std::string_view form, const KanjiLevels& levels);

// Whether MeCab's dictionary has the word, with one of its forms and one of
// its readings, as a word of its own.
bool InIpadic(const RankWord& word, const IpadicWords& ipadic);

// Whether SKK's small dictionary has the word, with one of its forms and
// one of its readings (a form ending in kana as the okuri-ari part writes
// it: 書く is 書 read "かk").
bool InSkk(const RankWord& word, const SkkWords& skk);

// The English word a first gloss stands for: notes in parentheses and a
// leading "to", "a", "an" or "the" taken away, in lower case ("(medical)
// doctor" → "doctor", "to eat" → "eat"). Nothing when more than one word or
// anything but ASCII letters is left ("older sister", "T-shirt").
std::optional<std::string> GlossWord(std::string_view gloss);

// What a headword is made of, for the words that must not crowd the top.
enum class FormKind {
    word,
    // Only numeral kanji, with kana at most: 一, 十, 百万, 三つ.
    kanjiNumeral,
    // A digit (０, １０００円, 10月), 〇, or no letter at all (ヽ, 〃, ＝).
    digitsOrSymbols,
};
FormKind KindOfForm(std::string_view form);

// The score of a word within its tier; higher comes first.
double WordScore(const RankWord& word, int containment, const RankSignals& signals);

// What the English commonness of the first gloss adds to each word's score
// (0 for most): among the words with a priority mark whose first gloss is
// the same English word, the one scored highest without it (the lower id on
// a tie) holds that meaning and gets 0.25 × ln(1 + the word's WordNet
// count). Only the holder: 医者 and 医師 are both "doctor", and the
// newspaper word must not rise with the everyday one.
std::vector<double> GlossBoosts(const std::vector<RankWord>& words, const std::vector<double>& scores,
                                const EnglishCounts& counts);

// The ids in rank order: words with a priority mark first, headwords with
// digits or symbols after the other words of their tier, then by score,
// then by id.
std::vector<long long> RankOrder(const std::vector<RankWord>& words, const RankSignals& signals);
// The same with the containment counts at hand.
std::vector<long long> RankOrder(const std::vector<RankWord>& words, const std::vector<int>& containment,
                                 const RankSignals& signals);

// Where the signals' files are; an empty path leaves a signal out.
struct RankSources {
    std::string ipadicFolder;
    std::string kanjidicFile;
    std::string wordnetFolder;
    std::string skkFolder;
};

// The usual places of Debian's packages mecab-ipadic, kanjidic-xml,
// wordnet-base and skkdic-extra.
extern const char* const defaultIpadicFolder;
extern const char* const defaultKanjidicFile;
extern const char* const defaultWordnetFolder;
extern const char* const defaultSkkFolder;

struct RankReport {
    std::uint64_t words = 0;
    bool kanjidicUsed = false;
    bool ipadicUsed = false;
    bool wordnetUsed = false;
    bool skkUsed = false;
    // Why a signal given was left out ("FILE: not found").
    std::vector<std::string> problems;
    double seconds = 0;
};

// Reads the signals' files, each on a thread of its own, from construction
// on: the importer starts it before it reads the dictionary, so that the
// files are read while it works. A file missing or unreadable leaves its
// signal out, and Finish says so in the report.
class SignalReading {
public:
    explicit SignalReading(const RankSources& sources);
    // Waits for the files still being read.
    ~SignalReading();
    SignalReading(const SignalReading&) = delete;
    SignalReading& operator=(const SignalReading&) = delete;

    // Whether the words' glosses are needed (WordNet's counts are read).
    bool WantsGlosses() const { return wordnet.has_value(); }

    // Once: the signals as read.
    RankSignals Finish(RankReport& report);
    // After Finish: every kanji of the KANJIDIC2 file, for the kanji tables;
    // nothing when no file was given or it could not be read.
    const std::optional<std::vector<KanjiEntry>>& Kanji() const { return kanji; }

private:
    template <typename Signal, typename Reader>
    std::optional<std::future<Signal>> Start(const std::string& path, Reader reader);
    template <typename Signal>
    std::optional<Signal> Get(std::optional<std::future<Signal>>& reading);

    std::optional<std::future<std::vector<KanjiEntry>>> kanjidic;
    std::optional<std::vector<KanjiEntry>> kanji;
    std::optional<std::future<IpadicWords>> ipadic;
    std::optional<std::future<EnglishCounts>> wordnet;
    std::optional<std::future<SkkWords>> skk;
    std::string skkFolder;
    std::vector<std::string> problems;
};

// Reads the words of the open file, ranks them and writes word_rank anew.
// Throws SqliteError.
RankReport WriteWordRank(sqlite3* db, SignalReading& signals);
RankReport WriteWordRank(sqlite3* db, const RankSources& sources);

} // namespace dictimport
