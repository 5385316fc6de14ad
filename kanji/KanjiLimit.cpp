// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanji/KanjiLimit.h"

#include "kanji/KanjiDetails.h"
#include "store/WordId.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace kanji {
namespace {

constexpr int highestGrade = 6;
constexpr int easiestLevel = 4;
constexpr int hardestLevel = 1;

constexpr wxUint32 highestCodePoint = 0x31FFF;
// Ids below this are held by position; the dictionary's are far below.
constexpr Deck::WordId indexedIds = 1u << 24;

// A set of word ids: a bitmap for the dictionary's ids (numbered from 1 up),
// a hash set beside it for any id beyond (a negative id, stored signed).
class DeckMembers {
public:
    DeckMembers() = default;
    explicit DeckMembers(const std::vector<Deck::WordId>& ids)
    {
        for (const Deck::WordId id : ids)
            Add(id);
    }
    void Add(Deck::WordId id)
    {
        if (id >= bitmapLimit) {
            others.insert(id);
            return;
        }
        if (id >= bits.size())
            bits.resize(std::max<std::size_t>(id + 1, bits.size() * 2));
        bits[id] = true;
    }
    bool Has(Deck::WordId id) const
    {
        return id < bitmapLimit ? id < bits.size() && bits[id] : others.count(id) != 0;
    }

private:
    static constexpr Deck::WordId bitmapLimit = indexedIds;
    std::vector<bool> bits;
    std::unordered_set<Deck::WordId> others;
};

// Rows a statement writes into word_kanji_level (3 parameters each, far
// below SQLite's limit of 32,766).
constexpr std::size_t rowsAStatement = 100;

wxString InsertRows(std::size_t rows)
{
    wxString sql = "INSERT INTO word_kanji_level (main_id, grade, jlpt) VALUES (?, ?, ?)";
    for (std::size_t row = 1; row < rows; ++row)
        sql += ", (?, ?, ?)";
    return sql;
}

void InsertChunk(wxSQLite3Statement& insert, const std::vector<HardestKanji>& words, std::size_t first,
                 std::size_t rows)
{
    int parameter = 1;
    for (std::size_t i = first; i < first + rows; ++i) {
        insert.Bind(parameter++, SignedWordId(words[i].id));
        insert.Bind(parameter++, words[i].grade);
        insert.Bind(parameter++, words[i].level);
    }
    insert.ExecuteUpdate();
    insert.Reset();
}

} // namespace

std::vector<KanjiLimit> LimitChoices()
{
    std::vector<KanjiLimit> choices{{}};
    for (int grade = 1; grade <= highestGrade; ++grade)
        choices.push_back({KanjiLimit::Kind::grade, grade});
    for (int level = easiestLevel; level >= hardestLevel; --level)
        choices.push_back({KanjiLimit::Kind::level, level});
    return choices;
}

wxString LimitLabel(const KanjiLimit& limit)
{
    switch (limit.kind) {
    case KanjiLimit::Kind::grade: return wxString::Format("grade %d", limit.value);
    case KanjiLimit::Kind::level: return wxString::Format("level %d", limit.value);
    case KanjiLimit::Kind::none: break;
    }
    return "any";
}

wxString LimitSetting(const KanjiLimit& limit)
{
    switch (limit.kind) {
    case KanjiLimit::Kind::grade: return wxString::Format("grade:%d", limit.value);
    case KanjiLimit::Kind::level: return wxString::Format("level:%d", limit.value);
    case KanjiLimit::Kind::none: break;
    }
    return wxString();
}

KanjiLimit LimitOfSetting(const wxString& text)
{
    for (const KanjiLimit& limit : LimitChoices())
        if (limit.kind != KanjiLimit::Kind::none && LimitSetting(limit) == text)
            return limit;
    return {};
}

bool WordWithin(const KanjiLimit& limit, const HardestKanji& word)
{
    switch (limit.kind) {
    case KanjiLimit::Kind::grade: return word.grade <= limit.value;
    case KanjiLimit::Kind::level: return word.level >= limit.value;
    case KanjiLimit::Kind::none: break;
    }
    return true;
}

std::vector<HardestKanji> ReadHardestKanji(WordDatabase& db)
{
    // Each kanji's grade (beyond every grade outside 1 to 6) and level, by
    // code point (the CJK blocks end below U+32000); a kanji without a row
    // keeps beyond every grade and level 0.
    std::vector<std::uint8_t> grades(highestCodePoint + 1, beyondEveryGrade);
    std::vector<std::uint8_t> levels(highestCodePoint + 1, 0);
    if (db.HasTable("kanji_character"))
        db.ForEachRow("SELECT literal, grade, jlpt FROM kanji_character", {}, [&](const SqlRow& row) {
            const wxString literal = row.Text(0);
            if (literal.empty() || literal[0].GetValue() > highestCodePoint)
                return;
            const int grade = row.Int(1);
            const int level = row.Int(2);
            grades[literal[0].GetValue()] = static_cast<std::uint8_t>(grade >= 1 && grade <= highestGrade ? grade : beyondEveryGrade);
            levels[literal[0].GetValue()] = static_cast<std::uint8_t>(level >= hardestLevel && level <= easiestLevel ? level : 0);
        });
    // Each word's first written form (the lowest rowid, the dictionary's
    // first) in one pass over the forms in rowid order.
    std::vector<HardestKanji> words;
    DeckMembers seen;
    db.ForEachRow("SELECT main_id, kanji FROM kanji ORDER BY rowid", {}, [&](const SqlRow& row) {
        const auto id = static_cast<Deck::WordId>(row.Int64(0));
        if (seen.Has(id))
            return;
        seen.Add(id);
        HardestKanji word{id, 0, easiestLevel};
        bool any = false;
        // The stored bytes walked with ICU's UTF-8 macro: a wxString made
        // of each of the 190,000 forms took twice the time of the pass.
        const SqlBlob bytes = row.Blob(1);
        const std::int32_t length = static_cast<std::int32_t>(bytes.size());
        for (std::int32_t i = 0; i < length;) {
            UChar32 point = 0;
            U8_NEXT(bytes.data(), i, length, point);
            if (point < 0 || !IsKanji(wxUniChar(static_cast<wxUint32>(point))))
                continue;
            any = true;
            const auto code = static_cast<wxUint32>(point);
            word.grade = std::max<int>(word.grade, code <= highestCodePoint ? grades[code] : beyondEveryGrade);
            word.level = std::min<int>(word.level, code <= highestCodePoint ? levels[code] : 0);
        }
        if (any)
            words.push_back(word);
    });
    return words;
}

void WriteWordKanjiLevels(WordDatabase& db)
{
    db.EnsureFeatureTables();
    std::vector<HardestKanji> words = ReadHardestKanji(db);
    // In the ids' stored order, so that every row goes to the table's end.
    std::sort(words.begin(), words.end(), [](const HardestKanji& a, const HardestKanji& b) {
        return SignedWordId(a.id) < SignedWordId(b.id);
    });
    WordDatabase::Transaction change(db);
    db.Execute("DELETE FROM word_kanji_level", {});
    try {
        // Statements prepared once and bound chunk after chunk: one
        // prepared per row (what Execute does) costs more than the rows'
        // writing itself, and a step a row twice what a step of many rows
        // does. The last rows, fewer than a chunk, go in one statement of
        // their own.
        const std::size_t whole = words.size() - words.size() % rowsAStatement;
        wxSQLite3Statement chunk = db.Connection().PrepareStatement(InsertRows(rowsAStatement));
        for (std::size_t first = 0; first < whole; first += rowsAStatement)
            InsertChunk(chunk, words, first, rowsAStatement);
        if (whole < words.size()) {
            wxSQLite3Statement rest = db.Connection().PrepareStatement(InsertRows(words.size() - whole));
            InsertChunk(rest, words, whole, words.size() - whole);
        }
    } catch (const wxSQLite3Exception& e) {
        throw db.Failure(e);
    }
    change.Commit();
}

std::vector<HardestKanji> ReadWordKanji(WordDatabase& db)
{
    std::vector<HardestKanji> words;
    if (db.HasTable("word_kanji_level"))
        db.ForEachRow("SELECT main_id, grade, jlpt FROM word_kanji_level ORDER BY main_id", {}, [&](const SqlRow& row) {
            words.push_back({static_cast<Deck::WordId>(row.Int64(0)), row.Int(1), row.Int(2)});
        });
    // No rows: a file made before the table (EnsureFeatureTables gave it an
    // empty one), or one whose words have no kanji, which the pass below
    // finds as quickly.
    return words.empty() ? ReadHardestKanji(db) : words;
}

WordKanjiIndex::WordKanjiIndex(const std::vector<HardestKanji>& words)
{
    for (const HardestKanji& word : words) {
        if (word.id >= indexedIds) {
            others[word.id] = word;
            continue;
        }
        if (word.id >= grades.size()) {
            grades.resize(word.id + 1, 0);
            levels.resize(word.id + 1, easiestLevel);
        }
        grades[word.id] = static_cast<std::uint8_t>(word.grade);
        levels[word.id] = static_cast<std::uint8_t>(word.level);
    }
}

HardestKanji WordKanjiIndex::Of(Deck::WordId id) const
{
    if (id < grades.size())
        return {id, grades[id], levels[id]};
    const auto other = others.find(id);
    return other != others.end() ? other->second : HardestKanji{id, 0, easiestLevel};
}

std::vector<Deck::WordId> WordKanjiIndex::Narrow(std::vector<Deck::WordId> ids, const KanjiLimit& limit) const
{
    if (limit.kind == KanjiLimit::Kind::none)
        return ids;
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](Deck::WordId id) { return !WordWithin(limit, Of(id)); }),
              ids.end());
    return ids;
}

std::vector<Deck::WordId> NarrowToLimit(WordDatabase& db, std::vector<Deck::WordId> ids, const KanjiLimit& limit)
{
    if (limit.kind == KanjiLimit::Kind::none || ids.empty())
        return ids;
    return WordKanjiIndex(ReadWordKanji(db)).Narrow(std::move(ids), limit);
}

} // namespace kanji
