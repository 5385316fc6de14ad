// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/WordRank.h"

#include "store/Priority.h"
#include "tools/import/DictionaryWord.h"
#include "tools/import/Kanjidic.h"
#include "tools/import/Utf8.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

namespace dictimport {

const char* const defaultIpadicFolder = "/usr/share/mecab/dic/ipadic";
const char* const defaultKanjidicFile = "/usr/share/edict/kanjidic2.xml.gz";
const char* const defaultWordnetFolder = "/usr/share/wordnet";
const char* const defaultSkkFolder = "/usr/share/skk";

namespace {

// The weights, measured on the full EDICT (docs/importer.md has the
// figures): the kanji's levels weigh most, the least easy kanji twice the
// mean, since one hard kanji makes a word a newspaper word (連盟).
constexpr double meanEaseWeight = 2.0;
constexpr double leastEaseWeight = 4.0;
// A word in kana only: neither easy nor hard.
constexpr double kanaOnlyEase = 0.5;
constexpr double ipadicWeight = 2.0;
// JMdict's nf bands (1 to 48, by newspaper frequency) when the file has
// them: the best band adds up to this much.
constexpr double bandWeight = 3.0;
// The English commonness of the first gloss, for the word holding it: a
// gentle weight, since SemCor's counts are of newspaper and book English
// as much as of everyday talk (0.2 to 0.3 gave the same figures).
constexpr double glossWeight = 0.25;
// Numerals are words every learner meets, but not the first twenty nouns.
constexpr double numeralPenalty = 3.0;
// A form longer than this is not looked for inside other forms: hardly any
// is, and the substrings of long forms are most of the work.
constexpr std::size_t longestContainedForm = 16;

bool IsKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF) || c == U'々';
}

bool IsKana(char32_t c)
{
    return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー' || (c >= 0xFF66 && c <= 0xFF9D);
}

bool IsLatinLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'ａ' && c <= U'ｚ') ||
           (c >= U'Ａ' && c <= U'Ｚ');
}

bool IsDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９') || c == U'〇';
}

bool IsNumeralKanji(char32_t c)
{
    static const std::u32string numerals = U"一二三四五六七八九十百千万億兆零";
    return numerals.find(c) != std::u32string::npos;
}

double EaseOfLevel(int level)
{
    switch (level) {
    case 4: return 1.0;
    case 3: return 0.8;
    case 2: return 0.5;
    case 1: return 0.3;
    default: return 0.0;
    }
}

// The byte offset of each code point of a form, and its end.
std::vector<std::size_t> CodePointStarts(std::string_view form)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < form.size(); ++i)
        if ((static_cast<unsigned char>(form[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(form.size());
    return starts;
}

// Runs work(begin, end) over [0, count) in a few chunks at once; the rank
// is a pass over every word whose steps do not depend on each other.
template <typename Work>
void InChunks(std::size_t count, Work work)
{
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    const std::size_t chunk = (count + threads - 1) / threads;
    std::vector<std::future<void>> running;
    for (std::size_t begin = chunk; begin < count; begin += chunk)
        running.push_back(std::async(std::launch::async, work, begin, std::min(count, begin + chunk)));
    work(std::size_t{0}, std::min(count, chunk));
    for (auto& part : running)
        part.get();
}

constexpr std::uint64_t fnvOffset = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

std::uint64_t FnvHash(std::string_view text)
{
    std::uint64_t hash = fnvOffset;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * fnvPrime;
    return hash;
}

// The words' forms in an open-addressing table of their hashes: a few
// million substrings are looked up, most of them no form, and a slot that
// holds the hash tells that without touching the form's text.
class FormTable {
public:
    explicit FormTable(const std::vector<RankWord>& words)
    {
        std::size_t forms = 0;
        for (const RankWord& word : words)
            forms += FormsOf(word).size();
        std::size_t size = 1024;
        while (size < forms * 2)
            size *= 2;
        slots.resize(size);
        mask = size - 1;
        for (const RankWord& word : words)
            for (const std::string& form : FormsOf(word))
                Insert(form);
    }

    // The entry of a form; -1 for text that is no form.
    int Find(std::string_view text, std::uint64_t hash) const
    {
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (slot.entry < 0)
                return -1;
            if (slot.hash == hash && forms[slot.entry] == text)
                return slot.entry;
        }
    }
    int Entry(std::string_view form) const { return Find(form, FnvHash(form)); }
    std::size_t Entries() const { return forms.size(); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        int entry = -1;
    };
    void Insert(std::string_view form)
    {
        const std::uint64_t hash = FnvHash(form);
        if (Find(form, hash) >= 0)
            return;
        std::size_t i = hash & mask;
        while (slots[i].entry >= 0)
            i = (i + 1) & mask;
        slots[i] = {hash, static_cast<int>(forms.size())};
        forms.push_back(form);
    }

    std::vector<Slot> slots;
    std::size_t mask = 0;
    std::vector<std::string_view> forms;
};

// Calls found(entry) for each proper substring of the form that is a form.
template <typename Found>
void CountSubstrings(std::string_view form, const FormTable& table, Found found)
{
    const std::vector<std::size_t> starts = CodePointStarts(form);
    const std::size_t length = starts.size() - 1;
    for (std::size_t a = 0; a < length; ++a) {
        // The hash grows with the substring, byte by byte.
        std::uint64_t hash = fnvOffset;
        for (std::size_t b = a + 1; b <= length && b - a <= longestContainedForm; ++b) {
            for (std::size_t i = starts[b - 1]; i < starts[b]; ++i)
                hash = (hash ^ static_cast<unsigned char>(form[i])) * fnvPrime;
            if (b - a == length)
                continue;  // the form itself
            const int entry = table.Find(form.substr(starts[a], starts[b] - starts[a]), hash);
            if (entry >= 0)
                found(entry);
        }
    }
}

int Tier(const RankWord& word)
{
    const bool marked = word.priorityRank > 0;
    const bool symbols = KindOfForm(FormsOf(word).empty() ? std::string() : FormsOf(word).front()) ==
                         FormKind::digitsOrSymbols;
    return (marked ? 0 : 2) + (symbols ? 1 : 0);
}

} // namespace

const std::vector<std::string>& FormsOf(const RankWord& word)
{
    return word.writtenForms.empty() ? word.readings : word.writtenForms;
}

std::vector<int> ContainmentCounts(const std::vector<RankWord>& words)
{
    const FormTable table(words);
    // Each chunk of words counts into counters of its own, added up after.
    std::mutex adding;
    std::vector<int> containers(table.Entries(), 0);
    InChunks(words.size(), [&](std::size_t begin, std::size_t end) {
        std::vector<int> counted(table.Entries(), 0);
        std::vector<std::size_t> lastWord(table.Entries(), static_cast<std::size_t>(-1));
        for (std::size_t w = begin; w < end; ++w)
            for (const std::string& form : FormsOf(words[w]))
                CountSubstrings(form, table, [&](int entry) {
                    // Each containing word counts once, however often.
                    if (lastWord[entry] != w) {
                        lastWord[entry] = w;
                        ++counted[entry];
                    }
                });
        const std::lock_guard<std::mutex> lock(adding);
        for (std::size_t e = 0; e < counted.size(); ++e)
            containers[e] += counted[e];
    });
    std::vector<int> counts(words.size(), 0);
    for (std::size_t w = 0; w < words.size(); ++w)
        for (const std::string& form : FormsOf(words[w]))
            counts[w] = std::max(counts[w], containers[table.Entry(form)]);
    return counts;
}

std::optional<KanjiEase> KanjiEaseOf(std::string_view form, const KanjiLevels& levels)
{
    double sum = 0;
    double least = 1.0;
    int kanji = 0;
    for (const char32_t c : DecodeUtf8(form)) {
        if (!IsKanji(c))
            continue;
        const auto found = levels.find(c);
        const double ease = EaseOfLevel(found == levels.end() ? 0 : found->second);
        sum += ease;
        least = std::min(least, ease);
        ++kanji;
    }
    if (kanji == 0)
        return std::nullopt;
    return KanjiEase{sum / kanji, least};
}

std::optional<std::string> GlossWord(std::string_view gloss)
{
    // Notes may nest: "(polite (teineigo) language) tea (usu. green)".
    std::string text;
    int depth = 0;
    for (const char c : gloss) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            depth = std::max(depth - 1, 0);
        else if (depth == 0)
            text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::vector<std::string> words;
    std::istringstream split(text);
    for (std::string word; split >> word;)
        words.push_back(word);
    if (words.size() == 2 && (words[0] == "to" || words[0] == "a" || words[0] == "an" || words[0] == "the"))
        words.erase(words.begin());
    if (words.size() != 1 ||
        !std::all_of(words[0].begin(), words[0].end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return std::nullopt;
    return words[0];
}

std::vector<double> GlossBoosts(const std::vector<RankWord>& words, const std::vector<double>& scores,
                                const EnglishCounts& counts)
{
    std::vector<double> boosts(words.size(), 0.0);
    // The holder of each English word so far, by index.
    std::unordered_map<std::string, std::size_t> holders;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (words[w].priorityRank <= 0)
            continue;
        std::optional<std::string> english = GlossWord(words[w].firstGloss);
        if (!english)
            continue;
        const auto [found, added] = holders.emplace(std::move(*english), w);
        const std::size_t held = found->second;
        if (!added && (scores[w] > scores[held] || (scores[w] == scores[held] && words[w].id < words[held].id)))
            found->second = w;
    }
    for (const auto& [english, w] : holders)
        boosts[w] = glossWeight * std::log1p(counts.Count(english));
    return boosts;
}

bool InSkk(const RankWord& word, const SkkWords& skk)
{
    for (const std::string& reading : word.readings) {
        for (const std::string& form : word.writtenForms) {
            if (skk.Has(form, reading))
                return true;
            if (const std::optional<SkkKey> okuri = SkkOkuriKey(form, reading))
                if (skk.Has(okuri->writtenForm, okuri->reading))
                    return true;
        }
        // A word in kana only is its reading's candidate: てれび /テレビ/.
        if (word.writtenForms.empty() && skk.Has(reading, reading))
            return true;
    }
    return false;
}

bool InIpadic(const RankWord& word, const IpadicWords& ipadic)
{
    for (const std::string& reading : word.readings) {
        for (const std::string& form : word.writtenForms)
            if (ipadic.Has(form, reading))
                return true;
        if (ipadic.Has(reading, reading))
            return true;
    }
    return false;
}

FormKind KindOfForm(std::string_view form)
{
    bool letter = false;
    bool onlyNumerals = true;
    bool numeral = false;
    for (const char32_t c : DecodeUtf8(form)) {
        if (IsDigit(c))
            return FormKind::digitsOrSymbols;
        const bool kanji = IsKanji(c);
        letter = letter || kanji || IsKana(c) || IsLatinLetter(c);
        if (kanji) {
            numeral = numeral || IsNumeralKanji(c);
            onlyNumerals = onlyNumerals && IsNumeralKanji(c);
        } else if (!IsKana(c)) {
            onlyNumerals = false;
        }
    }
    if (!letter)
        return FormKind::digitsOrSymbols;
    return numeral && onlyNumerals ? FormKind::kanjiNumeral : FormKind::word;
}

double WordScore(const RankWord& word, int containment, const RankSignals& signals)
{
    const std::vector<std::string>& forms = FormsOf(word);
    const std::string headword = forms.empty() ? std::string() : forms.front();
    double score = std::log1p(std::max(containment, 0));
    if (signals.kanjiLevels) {
        KanjiEase ease = KanjiEaseOf(headword, *signals.kanjiLevels).value_or(KanjiEase{kanaOnlyEase, kanaOnlyEase});
        // SKK's small dictionary vouches for a word of the basic vocabulary
        // that one hard kanji would make a newspaper word (椅子, 誕生日).
        // Looked up only where it changes the score: most words' kanji are
        // all alike, and the look-ups were a tenth of the rank's time.
        if (ease.least < ease.mean && signals.skkWords && InSkk(word, *signals.skkWords))
            ease.least = ease.mean;
        score += meanEaseWeight * ease.mean + leastEaseWeight * ease.least;
    }
    if (signals.ipadicWords && InIpadic(word, *signals.ipadicWords))
        score += ipadicWeight;
    if (word.priorityRank >= 1 && word.priorityRank < taggedPriorityRank)
        score += bandWeight * (taggedPriorityRank - word.priorityRank) / (taggedPriorityRank - 1);
    if (KindOfForm(headword) == FormKind::kanjiNumeral)
        score -= numeralPenalty;
    return score;
}

std::vector<long long> RankOrder(const std::vector<RankWord>& words, const RankSignals& signals)
{
    return RankOrder(words, ContainmentCounts(words), signals);
}

std::vector<long long> RankOrder(const std::vector<RankWord>& words, const std::vector<int>& containment,
                                 const RankSignals& signals)
{
    struct Key {
        int tier;
        double score;
        long long id;
    };
    std::vector<Key> keys(words.size());
    InChunks(words.size(), [&](std::size_t begin, std::size_t end) {
        for (std::size_t w = begin; w < end; ++w)
            keys[w] = {Tier(words[w]), WordScore(words[w], containment[w], signals), words[w].id};
    });
    if (signals.englishCounts) {
        std::vector<double> scores(keys.size());
        for (std::size_t w = 0; w < keys.size(); ++w)
            scores[w] = keys[w].score;
        const std::vector<double> boosts = GlossBoosts(words, scores, *signals.englishCounts);
        for (std::size_t w = 0; w < keys.size(); ++w)
            keys[w].score += boosts[w];
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.tier != b.tier)
            return a.tier < b.tier;
        if (a.score != b.score)
            return a.score > b.score;
        return a.id < b.id;
    });
    std::vector<long long> ids;
    ids.reserve(keys.size());
    for (const Key& key : keys)
        ids.push_back(key.id);
    return ids;
}

namespace {

KanjiLevels LevelsOf(const std::vector<KanjiEntry>& kanji)
{
    KanjiLevels levels;
    for (const KanjiEntry& entry : kanji)
        if (entry.literal != 0 && entry.jlpt > 0)
            levels.emplace(entry.literal, entry.jlpt);
    return levels;
}

// Whether the words' first glosses are read back, for WordNet's counts.
enum class Glosses { skipped, read };

std::vector<RankWord> ReadRankWords(sqlite3* db, Glosses glosses)
{
    std::vector<RankWord> words;
    Statement ids(db, "SELECT id FROM main ORDER BY id");
    while (ids.NextRow())
        words.emplace_back().id = ids.Int(0);
    // The rows come in word order, so the word of a row is mostly the one
    // of the row before or the next; a binary search finds the rest.
    std::size_t last = 0;
    const auto wordOf = [&words, &last](long long id) -> RankWord* {
        if (last < words.size() && words[last].id == id)
            return &words[last];
        if (last + 1 < words.size() && words[last + 1].id == id)
            return &words[++last];
        const auto found = std::lower_bound(words.begin(), words.end(), id,
                                            [](const RankWord& word, long long key) { return word.id < key; });
        if (found == words.end() || found->id != id)
            return nullptr;
        last = static_cast<std::size_t>(found - words.begin());
        return &*found;
    };
    const auto readTexts = [&](const char* sql, std::vector<std::string> RankWord::*texts) {
        Statement rows(db, sql);
        while (rows.NextRow())
            if (RankWord* word = wordOf(rows.Int(0)))
                (word->*texts).push_back(rows.Text(1));
    };
    // Row order is the order the dictionary gives, common forms first.
    readTexts("SELECT main_id, kanji FROM kanji ORDER BY rowid", &RankWord::writtenForms);
    readTexts("SELECT main_id, hirakata FROM hirakata ORDER BY rowid", &RankWord::readings);
    if (glosses == Glosses::read) {
        // Only the marked words can hold a meaning: a twentieth of the
        // glosses, looked up by the index, takes a third of a full scan.
        Statement first(db, "SELECT p.main_id, (SELECT english FROM english e WHERE e.main_id = p.main_id "
                              "ORDER BY e.rowid LIMIT 1) FROM priority p ORDER BY p.main_id");
        while (first.NextRow())
            if (RankWord* word = wordOf(first.Int(0)))
                word->firstGloss = first.Text(1);
    }
    Statement priority(db, "SELECT main_id, rank FROM priority ORDER BY main_id");
    while (priority.NextRow())
        if (RankWord* word = wordOf(priority.Int(0)))
            word->priorityRank = static_cast<int>(priority.Int(1));
    return words;
}

// Rows in id order, into the table without its indexes, which are made
// afresh after: each b-tree then grows at its end instead of splitting
// pages all over the file, which halved the time.
void WriteRanks(sqlite3* db, const std::vector<long long>& order)
{
    std::vector<std::pair<long long, long long>> rows;
    rows.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        rows.emplace_back(order[i], static_cast<long long>(i + 1));
    std::sort(rows.begin(), rows.end());

    std::vector<std::pair<std::string, std::string>> indexes;  // name, statement
    {
        Statement schema(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'word_rank' "
                             "AND sql IS NOT NULL");
        while (schema.NextRow())
            indexes.emplace_back(schema.Text(0), schema.Text(1));
    }
    for (const auto& index : indexes)
        Exec(db, "DROP INDEX \"" + index.first + "\"");
    Exec(db, "DELETE FROM word_rank");
    constexpr std::size_t rowsPerStatement = 100;
    const auto insert = [db](std::size_t count) {
        std::string sql = "INSERT INTO word_rank (main_id, rank) VALUES ";
        for (std::size_t i = 0; i < count; ++i)
            sql += i == 0 ? "(?, ?)" : ", (?, ?)";
        return Statement(db, sql);
    };
    Statement many = insert(rowsPerStatement);
    Statement one = insert(1);
    std::size_t next = 0;
    for (; next + rowsPerStatement <= rows.size(); next += rowsPerStatement) {
        for (std::size_t i = 0; i < rowsPerStatement; ++i)
            many.Bind(static_cast<int>(2 * i + 1), rows[next + i].first)
                .Bind(static_cast<int>(2 * i + 2), rows[next + i].second);
        many.Run();
    }
    for (; next < rows.size(); ++next)
        one.Bind(1, rows[next].first).Bind(2, rows[next].second).Run();
    for (const auto& index : indexes)
        Exec(db, index.second);
}

} // namespace

SignalReading::SignalReading(const RankSources& sources)
{
    kanjidic = Start<std::vector<KanjiEntry>>(sources.kanjidicFile, ReadKanjidic);
    ipadic = Start<IpadicWords>(sources.ipadicFolder, ReadIpadic);
    wordnet = Start<EnglishCounts>(sources.wordnetFolder, ReadWordnetCounts);
    skk = Start<SkkWords>(sources.skkFolder, ReadSkk);
    skkFolder = sources.skkFolder;
}

SignalReading::~SignalReading() = default;

template <typename Signal, typename Reader>
std::optional<std::future<Signal>> SignalReading::Start(const std::string& path, Reader reader)
{
    if (path.empty())
        return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        problems.push_back(path + ": not found");
        return std::nullopt;
    }
    return std::async(std::launch::async, reader, path);
}

template <typename Signal>
std::optional<Signal> SignalReading::Get(std::optional<std::future<Signal>>& reading)
{
    if (!reading)
        return std::nullopt;
    try {
        return reading->get();
    } catch (const ImportError& e) {
        problems.push_back(e.what());
    }
    return std::nullopt;
}

RankSignals SignalReading::Finish(RankReport& report)
{
    RankSignals signals;
    kanji = Get(kanjidic);
    if (kanji)
        signals.kanjiLevels = LevelsOf(*kanji);
    signals.ipadicWords = Get(ipadic);
    signals.englishCounts = Get(wordnet);
    signals.skkWords = Get(skk);
    if (signals.skkWords && !signals.kanjiLevels) {
        // It weighs the kanji's levels, and has nothing to weigh.
        signals.skkWords.reset();
        problems.push_back(skkFolder + ": used with the kanji's JLPT levels only, which are left out");
    }
    report.kanjidicUsed = signals.kanjiLevels.has_value();
    report.ipadicUsed = signals.ipadicWords.has_value();
    report.wordnetUsed = signals.englishCounts.has_value();
    report.skkUsed = signals.skkWords.has_value();
    report.problems.insert(report.problems.end(), problems.begin(), problems.end());
    return signals;
}

RankReport WriteWordRank(sqlite3* db, SignalReading& reading)
{
    const auto started = std::chrono::steady_clock::now();
    RankReport report;
    const std::vector<RankWord> words = ReadRankWords(db, reading.WantsGlosses() ? Glosses::read : Glosses::skipped);
    // While the files are read, if they still are.
    const std::vector<int> containment = ContainmentCounts(words);
    const RankSignals signals = reading.Finish(report);
    WriteRanks(db, RankOrder(words, containment, signals));
    report.words = words.size();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

RankReport WriteWordRank(sqlite3* db, const RankSources& sources)
{
    SignalReading reading(sources);
    return WriteWordRank(db, reading);
}

} // namespace dictimport
