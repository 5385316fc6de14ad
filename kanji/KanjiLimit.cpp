// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanji/KanjiLimit.h"

#include "kanji/KanjiDetails.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kanji {
namespace {

constexpr int highestGrade = 6;
constexpr int easiestLevel = 4;
constexpr int hardestLevel = 1;

// Ids go into the statement as numbers of the deck, never as text.
constexpr std::size_t idsPerLookup = 500;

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

bool Within(const KanjiLimit& limit, int grade, int level)
{
    switch (limit.kind) {
    case KanjiLimit::Kind::grade: return grade >= 1 && grade <= limit.value;
    case KanjiLimit::Kind::level: return level >= limit.value && level <= easiestLevel;
    case KanjiLimit::Kind::none: break;
    }
    return true;
}

std::vector<Deck::WordId> NarrowToLimit(WordDatabase& db, std::vector<Deck::WordId> ids, const KanjiLimit& limit)
{
    if (limit.kind == KanjiLimit::Kind::none || ids.empty())
        return ids;
    // The kanji within the limit, from the small table, once.
    std::unordered_set<wxUint32> readable;
    if (db.HasTable("kanji_character"))
        db.ForEachRow("SELECT literal, grade, jlpt FROM kanji_character", {}, [&](const SqlRow& row) {
            const wxString literal = row.Text(0);
            if (!literal.empty() && Within(limit, row.Int(1), row.Int(2)))
                readable.insert(literal[0].GetValue());
        });
    // Each word's first written form (the lowest rowid, the dictionary's
    // first), looked up for the deck's distinct ids.
    std::vector<Deck::WordId> distinct = ids;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::unordered_set<Deck::WordId> beyond;
    for (std::size_t first = 0; first < distinct.size(); first += idsPerLookup) {
        wxString sql = "SELECT main_id, kanji FROM kanji WHERE rowid IN (SELECT min(rowid) FROM kanji WHERE main_id IN (";
        for (std::size_t i = first; i < std::min(distinct.size(), first + idsPerLookup); ++i)
            sql << (i == first ? "" : ",") << static_cast<long>(Deck::SignedId(distinct[i]));
        sql << ") GROUP BY main_id)";
        db.ForEachRow(sql, {}, [&](const SqlRow& row) {
            const wxString form = row.Text(1);
            for (const wxUniChar c : form)
                if (IsKanji(c) && readable.count(c.GetValue()) == 0) {
                    beyond.insert(static_cast<Deck::WordId>(row.Int64(0)));
                    return;
                }
        });
    }
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&beyond](Deck::WordId id) { return beyond.count(id) != 0; }),
              ids.end());
    return ids;
}

} // namespace kanji
