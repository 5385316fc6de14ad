#include "deck/CommonWords.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

const char* const commonOnlySetting = "deck.common_only";
const char* const frequencyOrderSetting = "deck.frequency_order";

DeckDefinition WithCommonWords(const DeckDefinition& deck, const CommonWordChoice& choice)
{
    if (!choice.ChangesDeck(deck.randomOrder))
        return deck;
    const bool byFrequency = choice.frequencyOrder && !deck.randomOrder;
    const wxString join = choice.commonOnly ? " JOIN priority" : " LEFT JOIN priority";
    const wxString order = deck.randomOrder ? "RANDOM()"
        : byFrequency                       ? "priority.rank IS NULL, priority.rank, deck.main_id"
                                            : "deck.main_id";
    DeckDefinition narrowed = deck;
    narrowed.query = "SELECT deck.main_id FROM (" + deck.wordOrderQuery + ") AS deck" + join
        + " ON priority.main_id = deck.main_id ORDER BY " + order;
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
        // Each id's rank looked up once; unmarked words last. A NULL rank
        // sorts first, as in the query.
        std::vector<std::pair<long long, Deck::WordId>> ranked;
        ranked.reserve(ids.size());
        for (const Deck::WordId id : ids) {
            const auto found = ranks.find(id);
            ranked.emplace_back(found == ranks.end() ? static_cast<long long>(INT_MAX) + 1 : found->second, id);
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < ranked.size(); ++i)
            ids[i] = ranked[i].second;
    }
    return ids;
}

std::vector<Deck::WordId> LoadCommonDeckIds(WordDatabase& db, const DeckDefinition& deck,
                                            const CommonWordChoice& choice)
{
    CommonWordChoice effective = choice;
    effective.frequencyOrder = choice.frequencyOrder && !deck.randomOrder;
    return ApplyCommonWords(db, LoadDeckIds(db, deck), effective);
}
