// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/import/KeepProgress.h"

#include "store/ProgressTsv.h"
#include "tools/import/DictionaryWord.h"
#include "tools/import/KanjiTables.h"
#include "tools/import/WordFileWriter.h"
#include "wordkey/ContentKey.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace dictimport {
namespace {

using wordkey::ContentKey;
using wordkey::FormsKey;

// Enough to look at by hand; the count tells the rest.
constexpr std::size_t ambiguousNamedShown = 20;
// Learner tables (store/features.sql) carried by a rule of their own, not
// row by row: a deleted word's record finds its new word by written forms
// and readings (Carrier::LeaveOutDeletedWords).
const char* const tablesWithOwnRule[] = {"deleted_word"};
// The column by which a learner table's rows belong to a word; carried row
// by row, it gets the id of the matched new word.
const std::string wordColumnName = "main_id";
// The saved place: quitstate row 4 is the id of the word on display, row 5
// says whether row 4 holds one.
constexpr long long savedWordRow = 4;
constexpr long long hasSavedWordRow = 5;

bool HasOwnRule(const std::string& table)
{
    return std::find(std::begin(tablesWithOwnRule), std::end(tablesWithOwnRule), table) != std::end(tablesWithOwnRule);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A column that names a word by another name than main_id ("other_main_id",
// "word_id") would keep the old file's ids, which are other words, or none,
// in the new one.
bool NamesAWordUnmapped(const std::string& column)
{
    return column != wordColumnName && (EndsWith(column, wordColumnName) || EndsWith(column, "word_id"));
}

std::map<long long, long long> ReadPairs(sqlite3* db, const std::string& sql)
{
    std::map<long long, long long> rows;
    Statement query(db, sql);
    while (query.NextRow())
        if (!query.IsNull(0) && !query.IsNull(1))
            rows[query.Int(0)] = query.Int(1);
    return rows;
}

// The form of deleted_word: texts joined by line feeds.
std::string LinesOf(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : "\n") + text;
    return joined;
}

// A word is known by each pair of one written form and one reading; a word
// in kana only by its readings alone.
std::vector<std::string> PairKeys(const WordText& word)
{
    std::vector<std::string> keys;
    const std::vector<std::string> none{std::string()};
    const auto& written = word.writtenForms.empty() ? none : word.writtenForms;
    for (const std::string& form : written)
        for (const std::string& reading : word.readings)
            keys.push_back(form + '\x1f' + reading);
    return keys;
}

bool IsStopWord(const std::string& word)
{
    static const std::unordered_set<std::string> words = {"a",  "an", "the", "to", "of", "in", "on", "at", "for",
                                                          "by", "or", "and", "be", "as", "is", "etc", "one's", "s"};
    return words.count(word) != 0;
}

// The words of the glosses, in lower case, without the notes in front
// ("(archaic) ...", "(uk) ..."), which differ between importers, and without
// the little words, unless the glosses have no others ("and", "or").
std::unordered_set<std::string> GlossWords(const std::vector<std::string>& glosses)
{
    std::unordered_set<std::string> words;
    std::unordered_set<std::string> littleWords;
    for (const std::string& gloss : glosses) {
        std::size_t at = 0;
        while (at < gloss.size() && gloss[at] == '(') {
            const std::size_t close = gloss.find(')', at);
            if (close == std::string::npos)
                break;
            at = gloss.find_first_not_of(' ', close + 1);
            if (at == std::string::npos)
                at = gloss.size();
        }
        std::string word;
        for (; at <= gloss.size(); ++at) {
            const unsigned char c = at < gloss.size() ? static_cast<unsigned char>(gloss[at]) : ' ';
            if (std::isalnum(c) || c >= 0x80 || c == '\'' || c == '-') {
                word += static_cast<char>(std::tolower(c));
            } else if (!word.empty()) {
                (IsStopWord(word) ? littleWords : words).insert(word);
                word.clear();
            }
        }
    }
    return words.empty() ? littleWords : words;
}

// How close two lists of glosses are: shared words over all words, kept as
// a fraction so that ties are exact.
struct Closeness {
    std::size_t shared = 0;
    std::size_t all = 1;
    bool operator<(const Closeness& other) const { return shared * other.all < other.shared * all; }
    bool operator==(const Closeness& other) const { return shared * other.all == other.shared * all; }
};

Closeness CloseGlosses(const std::unordered_set<std::string>& a, const std::unordered_set<std::string>& b)
{
    Closeness closeness;
    for (const std::string& word : a)
        closeness.shared += b.count(word);
    closeness.all = std::max<std::size_t>(1, a.size() + b.size() - closeness.shared);
    return closeness;
}

std::string NameOf(const WordText& word)
{
    const std::string reading = word.readings.empty() ? std::string() : word.readings.front();
    return word.writtenForms.empty() ? reading : word.writtenForms.front() + " [" + reading + "]";
}

std::string FormsKeyOf(const WordText& word)
{
    return FormsKey(word.writtenForms, word.readings);
}

class Carrier {
public:
    Carrier(const LearnerState& old, sqlite3* newDb, bool byId, bool sameLines, KeyHash hash)
        : old(old), newDb(newDb), newWords(PackedWords::Read(newDb)), sameLines(sameLines), hash(hash)
    {
        report.byId = byId;
        report.oldWords = old.words.Size();
    }

    CarryReport Run();

private:
    void LeaveOutDeletedWords();
    void MatchById();
    void MatchByContent();
    void MatchByClosestGlosses();
    bool MatchRound(const std::unordered_map<std::string, std::vector<long long>>& newByPair,
                    std::unordered_map<long long, std::unordered_set<std::string>>& newGlossWords);
    void Match(long long oldId, long long newId);
    void MatchAll(const std::vector<long long>& oldIds, long long newId);
    void MarkAmbiguous(long long oldId);
    bool IsOpen(long long oldId) const { return !newOf.count(oldId) && !ambiguous.count(oldId); }
    Progress ProgressOf(long long oldId) const;
    bool HasSomethingToCarry(long long oldId) const;
    void CarryProgress();
    void CarryFeatureRows();
    void CarrySettings();
    void Count();

    const LearnerState& old;
    sqlite3* newDb;
    PackedWords newWords;
    // Both files are the same dictionary file numbered by line.
    bool sameLines = false;
    KeyHash hash;
    std::unordered_map<long long, long long> newOf;  // old id to new id
    std::unordered_set<long long> takenNew;
    std::unordered_set<long long> ambiguous;  // old ids
    std::unordered_set<long long> withFeatureRows;  // old ids
    CarryReport report;
};

CarryReport Carrier::Run()
{
    for (const TableRows& table : old.featureRows)
        if (table.wordColumn >= 0)
            for (const std::vector<Cell>& row : table.rows)
                withFeatureRows.insert(row[static_cast<std::size_t>(table.wordColumn)].integer);
    LeaveOutDeletedWords();
    if (report.byId)
        MatchById();
    MatchByContent();
    MatchByClosestGlosses();
    CarryProgress();
    CarryFeatureRows();
    CarrySettings();
    Count();
    return report;
}

// A deleted word stays deleted: the new word with its id (entry numbers) or
// with its written forms and readings is left out of the new file, and the
// record goes along, under the new id.
void Carrier::LeaveOutDeletedWords()
{
    // By the hash of the forms key, not the key itself: a map of every new
    // word's texts would be the update's largest allocation.
    // Only the new words that may be deleted ones: those whose hash one of
    // theirs has (none at all when the learner deleted nothing).
    std::unordered_set<std::uint64_t> deletedForms;
    for (const DeletedWord& deleted : old.deleted)
        deletedForms.insert(hash(FormsKey(deleted.writtenForms, deleted.readings)));
    std::unordered_map<std::uint64_t, std::vector<long long>> newByForms;
    if (!deletedForms.empty())
        newWords.ForEach([&](long long id, const WordText& word) {
            if (const std::uint64_t formsHash = hash(FormsKeyOf(word)); deletedForms.count(formsHash))
                newByForms[formsHash].push_back(id);
        });
    std::unordered_set<long long> recorded;
    Statement insert(newDb, "INSERT INTO deleted_word (main_id, kanji, hirakata, deleted_at) VALUES (?, ?, ?, ?)");
    std::vector<long long> leftOut;
    for (const DeletedWord& deleted : old.deleted) {
        long long newId = 0;
        if (report.byId && newWords.Has(deleted.id)) {
            newId = deleted.id;
        } else {
            const std::string formsKey = FormsKey(deleted.writtenForms, deleted.readings);
            std::vector<long long> candidates;
            // Another key with the same hash is no candidate.
            if (const auto found = newByForms.find(hash(formsKey)); found != newByForms.end())
                for (const long long id : found->second)
                    if (newWords.Has(id) && FormsKeyOf(newWords.At(id)) == formsKey)
                        candidates.push_back(id);
            if (candidates.size() == 1)
                newId = candidates.front();
            else if (sameLines && std::count(candidates.begin(), candidates.end(), deleted.id) == 1)
                newId = deleted.id;
            else if (candidates.size() > 1)
                ++report.deletionsAmbiguous;
            else
                ++report.deletionsGone;
        }
        if (newId != 0) {
            newWords.Erase(newId);
            leftOut.push_back(newId);
            ++report.deletionsKept;
        }
        // A record whose id a live word of the new file has would stand for
        // that word; it is forgotten, the word being gone anyway.
        const long long recordId = newId != 0 ? newId : deleted.id;
        if ((newId == 0 && newWords.Has(recordId)) || !recorded.insert(recordId).second)
            continue;
        const std::string writtenForms = LinesOf(deleted.writtenForms);
        const std::string readings = LinesOf(deleted.readings);
        insert.Bind(1, recordId).Bind(2, writtenForms).Bind(3, readings).Bind(4, deleted.deletedAt).Run();
    }
    for (const char* table : {"kanji", "hirakata", "english", "category", "priority", "category_original"}) {
        Statement remove(newDb, std::string("DELETE FROM ") + table + " WHERE main_id = ?");
        for (const long long id : leftOut)
            remove.Bind(1, id).Run();
    }
    Statement remove(newDb, "DELETE FROM main WHERE id = ?");
    for (const long long id : leftOut)
        remove.Bind(1, id).Run();
}

void Carrier::Match(long long oldId, long long newId)
{
    newOf[oldId] = newId;
    takenNew.insert(newId);
}

// Old words that are one word in the new file (EDICT lines of one word that
// an earlier importer kept apart) all go to it, as long as at most one of
// them brings something, or all bring the same ratings and views; otherwise
// which to keep is the learner's call, and none is kept.
void Carrier::MatchAll(const std::vector<long long>& oldIds, long long newId)
{
    std::vector<long long> bringing;
    for (const long long oldId : oldIds)
        if (HasSomethingToCarry(oldId))
            bringing.push_back(oldId);
    const auto sameAsFirst = [&](long long oldId) {
        const Progress first = ProgressOf(bringing.front());
        const Progress other = ProgressOf(oldId);
        return !withFeatureRows.count(oldId) && !withFeatureRows.count(bringing.front()) &&
               other.rating == first.rating && other.views == first.views;
    };
    if (bringing.size() > 1 && !std::all_of(bringing.begin(), bringing.end(), sameAsFirst)) {
        for (const long long oldId : oldIds)
            MarkAmbiguous(oldId);
        return;
    }
    for (const long long oldId : oldIds)
        Match(oldId, newId);
}

void Carrier::MarkAmbiguous(long long oldId)
{
    ambiguous.insert(oldId);
}

Progress Carrier::ProgressOf(long long oldId) const
{
    const auto progress = old.progress.find(oldId);
    return progress != old.progress.end() ? progress->second : Progress{};
}

bool Carrier::HasSomethingToCarry(long long oldId) const
{
    return ProgressOf(oldId).Any() || withFeatureRows.count(oldId);
}

void Carrier::MatchById()
{
    for (const long long oldId : old.words.Ids())
        if (newWords.Has(oldId))
            Match(oldId, oldId);
}

void Carrier::MatchByContent()
{
    // The old words of one content key and the new words with it.
    struct Sides {
        std::vector<long long> oldIds, newIds;
        std::size_t keyAt = 0;  // in `keys`
        std::size_t keyLength = 0;
    };
    // Keyed by the hash of the content key rather than by the key: a map of
    // every old word's key, each a string of its own, cost more than the
    // words. The contents that share a hash keep sides of their own, told
    // apart by their keys, which lie one after the other in `keys`.
    std::unordered_map<std::uint64_t, std::vector<Sides>> byContent;
    byContent.reserve(old.words.Size());
    std::string keys;
    const auto sidesOf = [&](std::vector<Sides>& sharingHash, const std::string& key) -> Sides* {
        for (Sides& sides : sharingHash)
            if (std::string_view(keys).substr(sides.keyAt, sides.keyLength) == key)
                return &sides;
        return nullptr;
    };
    old.words.ForEach([&](long long oldId, const WordText& word) {
        if (!IsOpen(oldId))
            return;
        const std::string key = ContentKey(word);
        std::vector<Sides>& sharingHash = byContent[hash(key)];
        if (Sides* sides = sidesOf(sharingHash, key)) {
            sides->oldIds.push_back(oldId);
        } else {
            sharingHash.push_back(Sides{{oldId}, {}, keys.size(), key.size()});
            keys += key;
        }
    });
    newWords.ForEach([&](long long newId, const WordText& word) {
        if (takenNew.count(newId))
            return;
        const std::string key = ContentKey(word);
        if (const auto found = byContent.find(hash(key)); found != byContent.end())
            if (Sides* sides = sidesOf(found->second, key))
                sides->newIds.push_back(newId);
    });
    for (const auto& [keyHash, sharingHash] : byContent) {
        for (const Sides& sides : sharingHash) {
            if (sides.newIds.empty())
                continue;
            if (sides.newIds.size() == 1)
                MatchAll(sides.oldIds, sides.newIds.front());
            else
                for (const long long oldId : sides.oldIds)
                    MarkAmbiguous(oldId);
        }
    }
}

void Carrier::MatchByClosestGlosses()
{
    std::unordered_map<std::string, std::vector<long long>> newByPair;
    for (const long long newId : newWords.Ids())
        if (!takenNew.count(newId))
            for (std::string& key : PairKeys(newWords.At(newId)))
                newByPair[std::move(key)].push_back(newId);
    std::unordered_map<long long, std::unordered_set<std::string>> newGlossWords;
    // An old word whose closest new word went to a closer old word tries its
    // next closest in the next round.
    while (MatchRound(newByPair, newGlossWords)) {
    }
}

bool Carrier::MatchRound(const std::unordered_map<std::string, std::vector<long long>>& newByPair,
                         std::unordered_map<long long, std::unordered_set<std::string>>& newGlossWords)
{
    // Each open old word proposes its closest new word, unless two are as
    // close; each new word takes the closest of its proposers (several, when
    // they are as close: MatchAll).
    struct Proposal {
        long long oldId;
        Closeness closeness;
    };
    std::unordered_map<long long, std::vector<Proposal>> proposals;
    for (const long long oldId : old.words.Ids()) {
        if (!IsOpen(oldId))
            continue;
        const WordText word = old.words.At(oldId);
        std::unordered_set<long long> candidates;
        for (const std::string& key : PairKeys(word))
            if (const auto found = newByPair.find(key); found != newByPair.end())
                for (const long long newId : found->second)
                    if (!takenNew.count(newId))
                        candidates.insert(newId);
        if (candidates.empty())
            continue;
        const std::unordered_set<std::string> oldGlossWords = GlossWords(word.glosses);
        long long best = 0;
        Closeness bestCloseness{0, 1};
        bool tie = false;
        for (const long long newId : candidates) {
            auto [glossWords, isNew] = newGlossWords.try_emplace(newId);
            if (isNew)
                glossWords->second = GlossWords(newWords.At(newId).glosses);
            const Closeness closeness = CloseGlosses(oldGlossWords, glossWords->second);
            if (closeness.shared == 0)
                continue;
            if (best == 0 || bestCloseness < closeness) {
                best = newId;
                bestCloseness = closeness;
                tie = false;
            } else if (closeness == bestCloseness) {
                tie = true;
            }
        }
        if (tie)
            MarkAmbiguous(oldId);
        else if (best != 0)
            proposals[best].push_back(Proposal{oldId, bestCloseness});
    }
    bool matched = false;
    for (auto& [newId, proposers] : proposals) {
        std::sort(proposers.begin(), proposers.end(),
                  [](const Proposal& a, const Proposal& b) { return b.closeness < a.closeness; });
        std::vector<long long> closest;
        for (const Proposal& proposal : proposers)
            if (proposal.closeness == proposers.front().closeness)
                closest.push_back(proposal.oldId);
        MatchAll(closest, newId);
        matched = true;
    }
    return matched;
}

void Carrier::CarryProgress()
{
    Statement update(newDb, "UPDATE main SET frequency_id = ?, nbview = ? WHERE id = ?");
    for (const auto& [oldId, newId] : newOf) {
        const auto progress = old.progress.find(oldId);
        if (progress != old.progress.end() && progress->second.Any())
            update.Bind(1, progress->second.rating).Bind(2, progress->second.views).Bind(3, newId).Run();
    }
}

// The rows go over column by column, by name, so that a column added to a
// table later is carried too and one dropped is left out.
void Carrier::CarryFeatureRows()
{
    for (const TableRows& table : old.featureRows) {
        // The new file is made from the same schema as the list; a learner
        // table it lacks would lose the learner's rows without a word.
        if (!HasTable(newDb, table.table))
            throw ImportError("the new word database has no table \"" + table.table +
                              "\" to carry the learner's rows of the old one into");
        const InsertByName match = MatchColumns(newDb, table.table, table.columns, "INSERT OR REPLACE");
        if (match.kept.empty())
            continue;
        Statement insert(newDb, match.sql);
        for (std::vector<Cell> row : table.rows) {
            if (table.wordColumn >= 0) {
                Cell& word = row[static_cast<std::size_t>(table.wordColumn)];
                const auto newId = newOf.find(word.integer);
                if (word.type != SQLITE_INTEGER || newId == newOf.end()) {
                    ++report.featureRowsDropped;
                    continue;
                }
                word.integer = newId->second;
            }
            for (std::size_t i = 0; i < match.kept.size(); ++i)
                insert.Bind(static_cast<int>(i) + 1, row[match.kept[i]]);
            insert.Run();
            ++report.featureRowsCarried;
        }
    }
}

// pref as it was, so that the splash and the tips do not come back;
// quitstate as it was, but for the saved word, which gets its new id (or
// none, when it has no match: its old id may be another word now).
void Carrier::CarrySettings()
{
    Statement preference(newDb, "INSERT OR REPLACE INTO pref (id, pref) VALUES (?, ?)");
    for (const auto& [id, value] : old.preferences)
        preference.Bind(1, id).Bind(2, value).Run();
    std::map<long long, long long> quitState = old.quitState;
    const auto hasSaved = quitState.find(hasSavedWordRow);
    const auto saved = quitState.find(savedWordRow);
    report.hadSavedWord = hasSaved != quitState.end() && hasSaved->second == 1 && saved != quitState.end();
    if (report.hadSavedWord) {
        const auto newId = newOf.find(saved->second);
        report.savedWordCarried = newId != newOf.end();
        saved->second = report.savedWordCarried ? newId->second : 0;
        hasSaved->second = report.savedWordCarried ? 1 : 0;
    }
    Statement quit(newDb, "INSERT OR REPLACE INTO quitstate (id, quitstate) VALUES (?, ?)");
    for (const auto& [id, value] : quitState)
        quit.Bind(1, id).Bind(2, value).Run();
}

void Carrier::Count()
{
    for (const long long oldId : old.words.Ids()) {
        const bool something = HasSomethingToCarry(oldId);
        if (newOf.count(oldId)) {
            ++report.carried;
            report.carriedWithProgress += something;
        } else if (ambiguous.count(oldId)) {
            ++report.ambiguous;
            report.ambiguousWithProgress += something;
            if (something)
                report.ambiguousNamed.push_back(NamedWord{oldId, NameOf(old.words.At(oldId))});
        } else {
            ++report.unmatched;
            report.unmatchedWithProgress += something;
        }
    }
    // In the order of the old file, the first few.
    std::sort(report.ambiguousNamed.begin(), report.ambiguousNamed.end(),
              [](const NamedWord& a, const NamedWord& b) { return a.oldId < b.oldId; });
    if (report.ambiguousNamed.size() > ambiguousNamedShown)
        report.ambiguousNamed.resize(ambiguousNamedShown);
}

bool IsProgressTsv(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string first;
    return std::getline(file, first) && (first == progressTsvHeader || first == progressTsvHeader + std::string("\r"));
}

// The program's progress export (store/ProgressTsv.h): words with their
// texts, ratings and views, and the deleted words. Its entry numbers say
// nothing of the dictionary they came from, so the words are matched by
// their texts, as those of an older file numbered by line.
LearnerState LoadProgressTsv(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::getline(file, line);
    LearnerState state;
    std::unordered_set<long long> deletedIds;
    for (std::uint64_t number = 2; std::getline(file, line); ++number) {
        if (line.empty() || line == "\r")
            continue;
        std::string problem;
        const std::optional<ProgressTsvRow> row = ParseProgressTsvLine(line, problem);
        if (!row)
            throw ImportError(path + ":" + std::to_string(number) + ": " + problem);
        if (row->deletedAt) {
            Cell deletedAt;
            deletedAt.type = SQLITE_INTEGER;
            deletedAt.integer = *row->deletedAt;
            if (!deletedIds.insert(row->entry).second)
                throw ImportError(path + ":" + std::to_string(number) + ": the deleted word " +
                                  std::to_string(row->entry) + " is there twice");
            state.deleted.push_back(DeletedWord{row->entry, row->writtenForms, row->readings, deletedAt});
            continue;
        }
        if (state.words.Has(row->entry))
            throw ImportError(path + ":" + std::to_string(number) + ": the word " + std::to_string(row->entry) +
                              " is there twice");
        state.words.Add(row->entry, WordText{row->writtenForms, row->readings, row->glosses});
        if (const Progress progress{row->rating, row->views}; progress.Any())
            state.progress[row->entry] = progress;
    }
    if (file.bad())
        throw ImportError(path + ": cannot be read");
    return state;
}

} // namespace

namespace {

void CheckWordTables(sqlite3* db, const std::string& path)
{
    for (const char* table : {"main", "kanji", "hirakata", "english"})
        if (!HasTable(db, table))
            throw ImportError(path + ": not a word database (it has no table \"" + table + "\")");
}

} // namespace

void CheckLearnerFile(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw ImportError(path + ": no such database to keep the progress of");
    if (IsProgressTsv(path))
        return;
    try {
        CheckWordTables(OpenSqlite(path, SQLITE_OPEN_READONLY).get(), path);
    } catch (const SqliteError& e) {
        throw ImportError(path + ": cannot read the old database: " + e.what());
    }
}

LearnerState LoadLearnerState(const std::string& path, const std::vector<std::string>& learnerTables)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw ImportError(path + ": no such database to keep the progress of");
    if (IsProgressTsv(path))
        return LoadProgressTsv(path);
    try {
        const SqliteConnection db = OpenSqlite(path, SQLITE_OPEN_READONLY);
        CheckWordTables(db.get(), path);
        LearnerState state;
        Statement words(db.get(), "SELECT id, frequency_id, nbview FROM main");
        while (words.NextRow())
            if (const Progress progress{words.Int(1), words.Int(2)}; progress.Any())
                state.progress[words.Int(0)] = progress;
        state.words = PackedWords::Read(db.get());
        if (HasTable(db.get(), "pref"))
            state.preferences = ReadPairs(db.get(), "SELECT id, pref FROM pref");
        if (HasTable(db.get(), "quitstate"))
            state.quitState = ReadPairs(db.get(), "SELECT id, quitstate FROM quitstate");
        if (HasTable(db.get(), "deleted_word")) {
            Statement deleted(db.get(), "SELECT main_id, kanji, hirakata, deleted_at FROM deleted_word");
            while (deleted.NextRow())
                state.deleted.push_back(
                    DeletedWord{deleted.Int(0), wordkey::SplitJoinedTexts(deleted.Text(1)), wordkey::SplitJoinedTexts(deleted.Text(2)), deleted.CellAt(3)});
        }
        for (const std::string& table : learnerTables) {
            if (HasOwnRule(table) || !HasTable(db.get(), table))
                continue;
            TableRows rows{table, Columns(db.get(), table), -1, {}};
            for (const std::string& column : rows.columns)
                if (NamesAWordUnmapped(column))
                    throw ImportError(path + ": cannot carry the learner's table \"" + table + "\": its column \"" +
                                      column + "\" names words, but only " + wordColumnName +
                                      " is given the new words' ids; the table needs a rule of its own in "
                                      "tools/import/KeepProgress.cpp");
            const auto word = std::find(rows.columns.begin(), rows.columns.end(), wordColumnName);
            if (word != rows.columns.end())
                rows.wordColumn = static_cast<int>(word - rows.columns.begin());
            Statement select(db.get(), "SELECT * FROM " + QuotedName(table));
            while (select.NextRow()) {
                std::vector<Cell> row;
                for (int i = 0; i < select.ColumnCount(); ++i)
                    row.push_back(select.CellAt(i));
                rows.rows.push_back(std::move(row));
            }
            state.featureRows.push_back(std::move(rows));
        }
        state.kanjiTables = ReadKanjiTables(db.get());
        if (HasTable(db.get(), sourceTableName)) {
            Statement record(db.get(), std::string("SELECT ids, file, imported FROM ") + sourceTableName);
            if (record.NextRow()) {
                state.idsAreEntryNumbers = record.Text(0) == "entry";
                state.sourceFile = record.Text(1);
                std::tm utc{};
                const std::string imported = record.Text(2);
                if (strptime(imported.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc) != nullptr)
                    state.importedAt = timegm(&utc);
            }
        }
        return state;
    } catch (const SqliteError& e) {
        throw ImportError(path + ": cannot read the old database: " + e.what());
    }
}

namespace {

bool SameUnchangedFile(const LearnerState& old, const std::string& newSourceFile)
{
    if (old.sourceFile.empty() || newSourceFile.empty() || old.importedAt == 0)
        return false;
    struct stat oldFile {}, newFile {};
    return stat(old.sourceFile.c_str(), &oldFile) == 0 && stat(newSourceFile.c_str(), &newFile) == 0 &&
           oldFile.st_dev == newFile.st_dev && oldFile.st_ino == newFile.st_ino && newFile.st_mtime < old.importedAt;
}

} // namespace

std::uint64_t KeyHashOf(const std::string& key)
{
    return std::hash<std::string>{}(key);
}

CarryReport CarryLearnerState(const LearnerState& old, sqlite3* newDb, bool newIdsAreEntryNumbers,
                              const std::string& newSourceFile, KeyHash hash)
{
    const bool byId = old.idsAreEntryNumbers && newIdsAreEntryNumbers;
    return Carrier(old, newDb, byId, !byId && SameUnchangedFile(old, newSourceFile), hash).Run();
}

} // namespace dictimport
