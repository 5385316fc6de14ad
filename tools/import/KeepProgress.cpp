#include "tools/import/KeepProgress.h"

#include "tools/import/DictionaryWord.h"
#include "tools/import/WordFileWriter.h"

#include <sys/stat.h>

#include <climits>
#include <unordered_set>

namespace dictimport {
namespace {

using IdsByKey = std::unordered_map<std::string, std::vector<long long>>;

bool HasTable(sqlite3* db, const std::string& name)
{
    Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.Bind(1, name);
    return query.NextRow();
}

std::vector<std::pair<long long, long long>> ReadPairs(sqlite3* db, const std::string& sql)
{
    std::vector<std::pair<long long, long long>> rows;
    Statement query(db, sql);
    while (query.NextRow())
        if (!query.IsNull(0) && !query.IsNull(1))
            rows.emplace_back(query.Int(0), query.Int(1));
    return rows;
}

// A word is known by each pair of one written form and one reading; a word
// in kana only by its readings alone.
std::vector<std::string> MatchKeys(const WordForms& forms)
{
    std::vector<std::string> keys;
    const std::vector<std::string> none{std::string()};
    const auto& written = forms.writtenForms.empty() ? none : forms.writtenForms;
    const auto& readings = forms.readings.empty() ? none : forms.readings;
    for (const std::string& form : written)
        for (const std::string& reading : readings)
            keys.push_back(form + '\x1f' + reading);
    return keys;
}

IdsByKey IndexByKeys(const std::unordered_map<long long, WordForms>& forms)
{
    IdsByKey index;
    for (const auto& [id, word] : forms)
        for (std::string& key : MatchKeys(word))
            index[std::move(key)].push_back(id);
    return index;
}

struct Choice {
    long long oldId = 0;
    int sharedKeys = 0;  // INT_MAX for a match by id
    bool hasProgress = false;

    bool BetterThan(const Choice& other) const
    {
        if (sharedKeys != other.sharedKeys)
            return sharedKeys > other.sharedKeys;
        if (hasProgress != other.hasProgress)
            return hasProgress;
        return oldId < other.oldId;
    }
};

class Matcher {
public:
    Matcher(const LearnerState& old, bool byId) : old(old), byId(byId), oldByKey(IndexByKeys(old.forms)) {}

    // The old word to take the state of the new word from; oldId 0 for none.
    Choice Best(long long newId, const WordForms* newForms)
    {
        if (byId && old.progress.count(newId)) {
            matchedOld.insert(newId);
            return Choice{newId, INT_MAX, old.progress.at(newId).Any()};
        }
        if (!newForms)
            return {};
        std::unordered_map<long long, int> shared;
        for (const std::string& key : MatchKeys(*newForms))
            if (const auto found = oldByKey.find(key); found != oldByKey.end())
                for (const long long oldId : found->second)
                    ++shared[oldId];
        Choice best;
        for (const auto& [oldId, count] : shared) {
            matchedOld.insert(oldId);
            const auto progress = old.progress.find(oldId);
            const Choice candidate{oldId, count, progress != old.progress.end() && progress->second.Any()};
            if (best.oldId == 0 || candidate.BetterThan(best))
                best = candidate;
        }
        return best;
    }

    const std::unordered_set<long long>& MatchedOld() const { return matchedOld; }

private:
    const LearnerState& old;
    bool byId;
    IdsByKey oldByKey;
    std::unordered_set<long long> matchedOld;
};

void CopySettings(const LearnerState& old, sqlite3* newDb)
{
    Statement preference(newDb, "INSERT OR REPLACE INTO pref (id, pref) VALUES (?, ?)");
    for (const auto& [id, value] : old.preferences)
        preference.Bind(1, id).Bind(2, value).Run();
    Statement quit(newDb, "INSERT OR REPLACE INTO quitstate (id, quitstate) VALUES (?, ?)");
    for (const auto& [id, value] : old.quitState)
        quit.Bind(1, id).Bind(2, value).Run();
}

} // namespace

std::unordered_map<long long, WordForms> ReadWordForms(sqlite3* db)
{
    std::unordered_map<long long, WordForms> forms;
    Statement written(db, "SELECT main_id, kanji FROM kanji");
    while (written.NextRow())
        forms[written.Int(0)].writtenForms.push_back(written.Text(1));
    Statement readings(db, "SELECT main_id, hirakata FROM hirakata");
    while (readings.NextRow())
        forms[readings.Int(0)].readings.push_back(readings.Text(1));
    return forms;
}

LearnerState LoadLearnerState(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw ImportError(path + ": no such database to keep the progress of");
    try {
        const SqliteConnection db = OpenSqlite(path, SQLITE_OPEN_READONLY);
        for (const char* table : {"main", "kanji", "hirakata"})
            if (!HasTable(db.get(), table))
                throw ImportError(path + ": not a word database (it has no table \"" + table + "\")");
        LearnerState state;
        Statement words(db.get(), "SELECT id, frequency_id, nbview FROM main");
        while (words.NextRow())
            state.progress[words.Int(0)] = Progress{words.Int(1), words.Int(2)};
        state.forms = ReadWordForms(db.get());
        if (HasTable(db.get(), "pref"))
            state.preferences = ReadPairs(db.get(), "SELECT id, pref FROM pref");
        if (HasTable(db.get(), "quitstate"))
            state.quitState = ReadPairs(db.get(), "SELECT id, quitstate FROM quitstate");
        if (HasTable(db.get(), sourceTableName)) {
            Statement source(db.get(), std::string("SELECT ids FROM ") + sourceTableName);
            state.idsAreEntryNumbers = source.NextRow() && source.Text(0) == "entry";
        }
        return state;
    } catch (const SqliteError& e) {
        throw ImportError(path + ": cannot read the old database: " + e.what());
    }
}

CarryReport CarryLearnerState(const LearnerState& old, sqlite3* newDb, bool newIdsAreEntryNumbers)
{
    CarryReport report;
    report.oldWords = old.progress.size();
    report.byId = old.idsAreEntryNumbers && newIdsAreEntryNumbers;
    const std::unordered_map<long long, WordForms> newForms = ReadWordForms(newDb);
    Matcher matcher(old, report.byId);
    std::unordered_set<long long> carriedOld;
    Statement update(newDb, "UPDATE main SET frequency_id = ?, nbview = ? WHERE id = ?");
    // Ids first: main is updated while the matching goes on.
    std::vector<long long> newIds;
    Statement newWords(newDb, "SELECT id FROM main");
    while (newWords.NextRow())
        newIds.push_back(newWords.Int(0));
    for (const long long newId : newIds) {
        const auto forms = newForms.find(newId);
        const Choice choice = matcher.Best(newId, forms == newForms.end() ? nullptr : &forms->second);
        if (choice.oldId == 0)
            continue;
        carriedOld.insert(choice.oldId);
        if (choice.hasProgress) {
            const Progress& progress = old.progress.at(choice.oldId);
            update.Bind(1, progress.rating).Bind(2, progress.views).Bind(3, newId).Run();
        }
    }
    for (const auto& [oldId, progress] : old.progress) {
        if (carriedOld.count(oldId)) {
            ++report.carried;
            report.carriedWithProgress += progress.Any();
        } else if (!matcher.MatchedOld().count(oldId)) {
            ++report.unmatched;
            report.unmatchedWithProgress += progress.Any();
        } else {
            ++report.outmatched;
        }
    }
    CopySettings(old, newDb);
    return report;
}

} // namespace dictimport
