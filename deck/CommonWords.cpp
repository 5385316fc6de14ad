#include "deck/CommonWords.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

const char* const commonOnlySetting = "deck.common_only";
const char* const frequencyOrderSetting = "deck.frequency_order";

namespace {

constexpr long long noWordRank = static_cast<long long>(INT_MAX) + 1;

// word_rank in id order (its primary key, so no sort): a deck's ids are
// looked up in it by binary search, cheaper than a hash map of every word.
std::vector<std::pair<Deck::WordId, long long>> ReadWordRanks(WordDatabase& db)
{
    std::vector<std::pair<Deck::WordId, long long>> ranks;
    if (!db.HasTable("word_rank"))
        return ranks;
    db.ForEachRow("SELECT main_id, rank FROM word_rank ORDER BY main_id", {}, [&ranks](const SqlRow& row) {
        if (!row.IsNull(0))
            ranks.emplace_back(static_cast<Deck::WordId>(row.Int(0)), row.IsNull(1) ? INT_MIN : row.Int(1));
    });
    return ranks;
}

long long WordRankOf(const std::vector<std::pair<Deck::WordId, long long>>& ranks, Deck::WordId id)
{
    const auto found = std::lower_bound(ranks.begin(), ranks.end(), id,
                                        [](const auto& entry, Deck::WordId key) { return entry.first < key; });
    return found != ranks.end() && found->first == id ? found->second : noWordRank;
}

} // namespace

DeckDefinition WithCommonWords(const DeckDefinition& deck, const CommonWordChoice& choice)
{
    if (!choice.ChangesDeck(deck.randomOrder))
        return deck;
    const bool byFrequency = choice.frequencyOrder && !deck.randomOrder;
    const wxString join = choice.commonOnly ? " JOIN priority" : " LEFT JOIN priority";
    // The importer's rank first; a file whose word_rank is empty (made
    // before it) keeps the order of the priority marks.
    const wxString rankJoin = byFrequency ? " LEFT JOIN word_rank ON word_rank.main_id = deck.main_id" : "";
    const wxString order = deck.randomOrder ? "RANDOM()"
        : byFrequency ? "word_rank.rank IS NULL, word_rank.rank, priority.rank IS NULL, priority.rank, deck.main_id"
                      : "deck.main_id";
    DeckDefinition narrowed = deck;
    narrowed.query = "SELECT deck.main_id FROM (" + deck.wordOrderQuery + ") AS deck" + join
        + " ON priority.main_id = deck.main_id" + rankJoin + " ORDER BY " + order;
    return narrowed;
}

std::vector<Deck::WordId> ApplyCommonWords(WordDatabase& db, std::vector<Deck::WordId> ids,
                                           const CommonWordChoice& choice)
{
    if (!choice.commonOnly && !choice.frequencyOrder)
        return ids;
    std::unordered_map<Deck::WordId, int> ranks;
    if (db.HasTable("priority")) {
        db.ForEachRow("SELECT main_id, rank FROM priority", {}, [&ranks](const SqlRow& row) {
            if (!row.IsNull(0))
                ranks.emplace(static_cast<Deck::WordId>(row.Int(0)), row.IsNull(1) ? INT_MIN : row.Int(1));
        });
    }
    if (choice.commonOnly)
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&ranks](Deck::WordId id) { return ranks.count(id) == 0; }),
                  ids.end());
    if (choice.frequencyOrder) {
        const std::vector<std::pair<Deck::WordId, long long>> wordRanks = ReadWordRanks(db);
        // Each id's ranks looked up once; words without a rank after those
        // with one, unmarked words after marked ones. A NULL rank sorts
        // first, as in the query.
        std::vector<std::pair<std::pair<long long, long long>, Deck::WordId>> ranked;
        ranked.reserve(ids.size());
        for (const Deck::WordId id : ids) {
            const auto found = ranks.find(id);
            const long long priorityKey = found == ranks.end() ? static_cast<long long>(INT_MAX) + 1 : found->second;
            ranked.push_back({{WordRankOf(wordRanks, id), priorityKey}, id});
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < ranked.size(); ++i)
            ids[i] = ranked[i].second;
    }
    return ids;
}

std::vector<Deck::WordId> InFrequencyOrder(WordDatabase& db, std::vector<Deck::WordId> ids)
{
    CommonWordChoice byFrequency;
    byFrequency.frequencyOrder = true;
    return ApplyCommonWords(db, std::move(ids), byFrequency);
}

std::vector<Deck::WordId> LoadCommonDeckIds(WordDatabase& db, const DeckDefinition& deck,
                                            const CommonWordChoice& choice)
{
    CommonWordChoice effective = choice;
    effective.frequencyOrder = choice.frequencyOrder && !deck.randomOrder;
    return ApplyCommonWords(db, LoadDeckIds(db, deck), effective);
}
