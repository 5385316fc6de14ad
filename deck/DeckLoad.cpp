// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/DeckLoad.h"

#include "deck/DeckQueries.h"
#include "deck/KeptDecks.h"
#include "deck/PartOfSpeech.h"

#include <algorithm>

namespace {

// The ids a query returns, without the NULLs: the deck's count,
// count(main_id), skips them, so they are no cards. Tells through hadNull
// whether there was one.
std::vector<Deck::WordId> ReadIds(WordDatabase& db, const wxString& query, bool* hadNull = nullptr)
{
    std::vector<Deck::WordId> ids;
    db.ForEachRow(query, {}, [&](const SqlRow& row) {
        if (row.IsNull(0)) {
            if (hadNull != nullptr)
                *hadNull = true;
            return;
        }
        ids.push_back(static_cast<Deck::WordId>(row.Int(0)));
    });
    return ids;
}

// Whether a word id is in a set, for the ids of one deck build: a bitmap
// when the ids are small enough (they are dictionary entry numbers, a few
// million at most), otherwise a sorted list.
class WordIdSet {
public:
    explicit WordIdSet(std::vector<Deck::WordId> ids)
    {
        const auto largest = std::max_element(ids.begin(), ids.end());
        if (largest != ids.end() && *largest < bitmapLimit) {
            bitmap.resize(*largest + 1);
            for (Deck::WordId id : ids)
                bitmap[id] = true;
        } else {
            std::sort(ids.begin(), ids.end());
            sorted = std::move(ids);
        }
    }

    bool Contains(Deck::WordId id) const
    {
        if (!bitmap.empty())
            return id < bitmap.size() && bitmap[id];
        return std::binary_search(sorted.begin(), sorted.end(), id);
    }

private:
    static constexpr Deck::WordId bitmapLimit = 1u << 26;
    std::vector<bool> bitmap;
    std::vector<Deck::WordId> sorted;
};

// The noun-only deck: the common-noun rows of every word that has no other
// code. The two ranges select what "!=" does, but through the code index;
// read as one "OR", SQLite would also gather their rowids to drop duplicates.
std::vector<Deck::WordId> ReadNounOnlyIds(WordDatabase& db)
{
    std::vector<Deck::WordId> nouns = ReadIds(db, "SELECT main_id FROM category WHERE category = '&n;' ORDER BY main_id");
    bool otherHasNull = false;
    std::vector<Deck::WordId> others =
        ReadIds(db, "SELECT main_id FROM category WHERE category < '&n;'", &otherHasNull);
    const std::vector<Deck::WordId> above =
        ReadIds(db, "SELECT main_id FROM category WHERE category > '&n;'", &otherHasNull);
    // "NOT IN" a list that holds a NULL is never true: the deck query then
    // selects no word at all.
    if (otherHasNull)
        return {};
    others.insert(others.end(), above.begin(), above.end());
    const WordIdSet hasOtherCode(std::move(others));
    nouns.erase(std::remove_if(nouns.begin(), nouns.end(),
                               [&hasOtherCode](Deck::WordId id) { return hasOtherCode.Contains(id); }),
                nouns.end());
    return nouns;
}

} // namespace

DeckDefinition CategoryDeck(const wxString& code, bool randomOrder)
{
    DeckDefinition deck;
    deck.query = CategoryDeckQuery(code, OrderTerm(randomOrder));
    deck.randomOrder = randomOrder;
    deck.nounOnly = code == commonNounCode;
    deck.wordOrderQuery = CategoryDeckQuery(code, OrderTerm(false));
    deck.code = code;
    return deck;
}

DeckDefinition RatingFilterDeck(int rating, const wxString& code, bool randomOrder)
{
    DeckDefinition deck;
    deck.query = RatingFilterDeckQuery(rating, code, OrderTerm(randomOrder));
    deck.randomOrder = randomOrder;
    deck.ratingFilter = rating;
    deck.byRatingFilter = true;
    deck.wordOrderQuery = RatingFilterDeckQuery(rating, code, OrderTerm(false));
    deck.code = code;
    return deck;
}

std::vector<Deck::WordId> LoadDeckIds(WordDatabase& db, const DeckDefinition& deck)
{
    // A rated deck is the code's kept deck narrowed to the rating.
    const KeptDeckKey key{deck.code, deck.nounOnly, false, false};
    if (auto kept = deck.ratingFilter == 0 ? ReadKeptDeck(db, key) : ReadKeptRatedDeck(db, key, deck.ratingFilter))
        return std::move(*kept);
    return deck.nounOnly ? ReadNounOnlyIds(db) : ReadIds(db, deck.wordOrderQuery);
}
