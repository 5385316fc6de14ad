// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanji/KanjiLimit.h"

#include "kanji/KanjiDetails.h"
#include "store/WordId.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// A word's record in word_kanji_level's bytes: its id as 32 signed bits in
// the machine's byte order (as kept_deck holds ids), its grade, its level.
constexpr std::size_t recordBytes = sizeof(std::int32_t) + 2;

SqlBlob WordKanjiBytes(const std::vector<HardestKanji>& words)
{
    SqlBlob bytes(words.size() * recordBytes);
    unsigned char* at = bytes.data();
    for (const HardestKanji& word : words) {
        const std::int32_t id = SignedWordId(word.id);
        std::memcpy(at, &id, sizeof id);
        at[sizeof id] = static_cast<unsigned char>(word.grade);
        at[sizeof id + 1] = static_cast<unsigned char>(word.level);
        at += recordBytes;
    }
    return bytes;
}

std::vector<HardestKanji> WordKanjiOfBytes(const SqlBlob& bytes)
{
    std::vector<HardestKanji> words;
    if (bytes.size() % recordBytes != 0)
        return words;
    words.reserve(bytes.size() / recordBytes);
    for (const unsigned char* at = bytes.data(); at != bytes.data() + bytes.size(); at += recordBytes) {
        std::int32_t id = 0;
        std::memcpy(&id, at, sizeof id);
        words.push_back({static_cast<Deck::WordId>(id), at[sizeof id], at[sizeof id + 1]});
    }
    return words;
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
    std::sort(words.begin(), words.end(), [](const HardestKanji& a, const HardestKanji& b) {
        return SignedWordId(a.id) < SignedWordId(b.id);
    });
    WordDatabase::Transaction change(db);
    db.Execute("DELETE FROM word_kanji_level", {});
    db.Execute("INSERT INTO word_kanji_level (id, words) VALUES (1, ?1)", {WordKanjiBytes(words)});
    change.Commit();
}

std::vector<HardestKanji> ReadWordKanji(WordDatabase& db)
{
    std::vector<HardestKanji> kept;
    if (db.HasTable("word_kanji_level"))
        db.ForEachRow("SELECT words FROM word_kanji_level WHERE id = 1", {},
                      [&](const SqlRow& row) { kept = WordKanjiOfBytes(row.Blob(0)); });
    if (!kept.empty())
        return kept;
    // No row: a file made before the table (EnsureFeatureTables gave it an
    // empty one); no records: the words have no kanji, or the bytes are not
    // whole records, which the pass over the forms settles either way.
    return ReadHardestKanji(db);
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
