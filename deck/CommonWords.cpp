// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/CommonWords.h"

#include "deck/KeptDecks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_map>

const char* const commonOnlySetting = "deck.common_only";
const char* const frequencyOrderSetting = "deck.frequency_order";

namespace {

// Up to this many words a deck's ranks are looked up by id; a larger deck
// walks the whole rank order instead, which costs the same for any deck.
constexpr std::size_t lookedUpDeckSize = 20000;
constexpr std::size_t idsPerLookup = 500;

// The deck's words that have a rank, each with its rank, by id lookups.
std::vector<std::pair<long long, Deck::WordId>> RanksOfDeck(WordDatabase& db, const std::vector<Deck::WordId>& ids)
{
    std::vector<Deck::WordId> distinct = ids;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::pair<long long, Deck::WordId>> ranked;
    for (std::size_t first = 0; first < distinct.size(); first += idsPerLookup) {
        // Ids are numbers of the deck, never text, so they go into the
        // statement as they are.
        wxString sql = "SELECT rank, main_id FROM word_rank WHERE main_id IN (";
        for (std::size_t i = first; i < std::min(distinct.size(), first + idsPerLookup); ++i)
            sql << (i == first ? "" : ",") << static_cast<long>(Deck::SignedId(distinct[i]));
        sql << ")";
        db.ForEachRow(sql, {}, [&ranked](const SqlRow& row) {
            if (!row.IsNull(0) && !row.IsNull(1))
                ranked.emplace_back(row.Int(0), static_cast<Deck::WordId>(row.Int(1)));
        });
    }
    std::sort(ranked.begin(), ranked.end());
    return ranked;
}

// The same for a large deck: every word in rank order, read off the rank's
// index without a sort; the rank itself is then the place in that order.
std::vector<std::pair<long long, Deck::WordId>> RanksOfAll(WordDatabase& db)
{
    std::vector<std::pair<long long, Deck::WordId>> ranked;
    db.ForEachInt("SELECT main_id FROM word_rank ORDER BY rank", [&ranked](int id) {
        ranked.emplace_back(static_cast<long long>(ranked.size()), static_cast<Deck::WordId>(id));
    });
    return ranked;
}

// The words of the deck that have a rank, in rank order (a word twice in
// the deck twice in a row), and those without one in deck order.
struct RankedDeck {
    std::vector<Deck::WordId> ranked;
    std::vector<Deck::WordId> unranked;
};

RankedDeck ByRank(WordDatabase& db, const std::vector<Deck::WordId>& ids)
{
    RankedDeck deck;
    std::vector<std::pair<long long, Deck::WordId>> ranks;
    if (db.HasTable("word_rank"))
        ranks = ids.size() <= lookedUpDeckSize ? RanksOfDeck(db, ids) : RanksOfAll(db);
    // How often each id is in the deck, in a plain array while the ids are
    // those of a dictionary (up to some millions), as they are.
    const Deck::WordId largest = ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
    std::unordered_map<Deck::WordId, int> sparseCopies;
    std::vector<std::uint8_t> copies;
    const bool dense = largest < (1u << 24);
    if (dense)
        copies.assign(static_cast<std::size_t>(largest) + 1, 0);
    const auto count = [&](Deck::WordId id) -> int {
        if (!dense) {
            const auto found = sparseCopies.find(id);
            return found == sparseCopies.end() ? 0 : found->second;
        }
        return id < copies.size() ? copies[id] : 0;
    };
    for (const Deck::WordId id : ids) {
        if (dense)
            copies[id] = static_cast<std::uint8_t>(std::min(copies[id] + 1, 255));
        else
            ++sparseCopies[id];
    }
    deck.ranked.reserve(ids.size());
    for (const auto& [rank, id] : ranks) {
        const int times = count(id);
        if (times == 0)
            continue;
        deck.ranked.insert(deck.ranked.end(), static_cast<std::size_t>(times), id);
        if (dense)
            copies[id] = 0;
        else
            sparseCopies[id] = 0;
    }
    for (const Deck::WordId id : ids)
        if (count(id) > 0)
            deck.unranked.push_back(id);
    return deck;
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

namespace {

std::unordered_map<Deck::WordId, int> ReadPriorityRanks(WordDatabase& db)
{
    std::unordered_map<Deck::WordId, int> ranks;
    if (db.HasTable("priority")) {
        db.ForEachRow("SELECT main_id, rank FROM priority", {}, [&ranks](const SqlRow& row) {
            if (!row.IsNull(0))
                ranks.emplace(static_cast<Deck::WordId>(row.Int(0)), row.IsNull(1) ? INT_MIN : row.Int(1));
        });
    }
    return ranks;
}

} // namespace

std::vector<Deck::WordId> ApplyCommonWords(WordDatabase& db, std::vector<Deck::WordId> ids,
                                           const CommonWordChoice& choice)
{
    if (!choice.commonOnly && !choice.frequencyOrder)
        return ids;
    // The marks are read only where they decide something: a file ranked in
    // full orders its decks by word_rank alone.
    std::optional<std::unordered_map<Deck::WordId, int>> ranks;
    if (choice.commonOnly) {
        ranks = ReadPriorityRanks(db);
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&ranks](Deck::WordId id) { return ranks->count(id) == 0; }),
                  ids.end());
    }
    if (!choice.frequencyOrder)
        return ids;
    RankedDeck deck = ByRank(db, ids);
    if (!deck.unranked.empty()) {
        if (!ranks)
            ranks = ReadPriorityRanks(db);
        // Each id's mark looked up once; unmarked words last. A NULL rank
        // sorts first, as in the query.
        std::vector<std::pair<long long, Deck::WordId>> marked;
        marked.reserve(deck.unranked.size());
        for (const Deck::WordId id : deck.unranked) {
            const auto found = ranks->find(id);
            marked.emplace_back(found == ranks->end() ? static_cast<long long>(INT_MAX) + 1 : found->second, id);
        }
        std::stable_sort(marked.begin(), marked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : marked)
            deck.ranked.push_back(entry.second);
    }
    return deck.ranked;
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
    const KeptDeckKey key{deck.code, deck.nounOnly, effective.commonOnly, effective.frequencyOrder};
    if (auto kept = deck.ratingFilter == 0 ? ReadKeptDeck(db, key) : ReadKeptRatedDeck(db, key, deck.ratingFilter))
        return std::move(*kept);
    return ApplyCommonWords(db, LoadDeckIds(db, deck), effective);
}
