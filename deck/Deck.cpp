// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/Deck.h"

#include <algorithm>

// Holds a deck as a plain vector of ids edited in place, so an index is a position in the deck as
// it stands now. Reset starts a deck afresh and, for a rated one in fixed order, notes where each
// id stood. WordRated then moves words between ids and ratedOut, with Insert using those noted
// places to put a word back.
Deck::Deck() : random(std::random_device{}())
{
}

Deck::Deck(std::mt19937::result_type seed) : random(seed)
{
}

void Deck::Reset(std::vector<WordId> newIds, bool isRandom, int filter)
{
    ids = std::move(newIds);
    ids.shrink_to_fit();
    randomOrder = isRandom;
    ratingFilter = filter;
    ratedOut.clear();
    builtIndex.clear();
    // Other decks never look places up: WordRated returns early for filter 0, and Insert appends
    // in random order. emplace keeps the first index of a repeated id, so 7, 7, 9 gives 7 place 0
    // and 9 place 2.
    if (filter != 0 && !isRandom) {
        builtIndex.reserve(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            builtIndex.emplace(ids[i], i);
    }
}

void Deck::Clear()
{
    Reset({}, false, 0);
}

std::optional<Deck::WordId> Deck::At(int position)
{
    const std::size_t offset = position < 0 ? 0 : static_cast<std::size_t>(position);
    if (offset >= ids.size())
        return std::nullopt;
    if (!randomOrder)
        return ids[offset];
    // The bounds check above has ruled out an empty deck, so size() - 1 cannot wrap around.
    std::uniform_int_distribution<std::size_t> draw(0, ids.size() - 1);
    return ids[draw(random)];
}

std::size_t Deck::RemoveAll(WordId id)
{
    const auto end = std::remove(ids.begin(), ids.end(), id);
    const auto removed = static_cast<std::size_t>(ids.end() - end);
    ids.erase(end, ids.end());
    return removed;
}

void Deck::Insert(WordId id, std::size_t copies)
{
    // In random order the place does not matter: every fetch draws anew.
    if (randomOrder) {
        ids.insert(ids.end(), copies, id);
        return;
    }
    // The words left keep the order they were built in; a word the build
    // did not hold goes where signed word order puts it among the others.
    const auto place = [this](WordId word) {
        const auto built = builtIndex.find(word);
        return built != builtIndex.end() ? static_cast<long long>(built->second) : -1LL;
    };
    const auto before = [&place](WordId a, WordId b) {
        const long long pa = place(a), pb = place(b);
        if (pa >= 0 && pb >= 0)
            return pa < pb;
        return SignedId(a) < SignedId(b);
    };
    // Built as 30, 10, 20 and now holding 30, 20, the deck takes 10 back at index 1, because its
    // built place 1 lies between 0 and 2.
    ids.insert(std::lower_bound(ids.begin(), ids.end(), id, before), copies, id);
}

void Deck::InsertAt(WordId id, std::size_t index)
{
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(std::min(index, ids.size())), id);
}

bool Deck::RemoveAt(WordId id, std::size_t index)
{
    if (index >= ids.size() || ids[index] != id)
        return false;
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::optional<std::size_t> Deck::IndexOf(WordId id) const
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - ids.begin());
}

std::size_t Deck::CopiesBefore(WordId id, std::size_t index) const
{
    const auto end = ids.begin() + static_cast<std::ptrdiff_t>(std::min(index, ids.size()));
    return static_cast<std::size_t>(std::count(ids.begin(), end, id));
}

std::size_t Deck::WordDeleted(WordId id)
{
    std::size_t removed = RemoveAll(id);
    // Without dropping this entry, a later matching rating would bring the deleted word back.
    const auto out = ratedOut.find(id);
    if (out != ratedOut.end()) {
        removed += out->second;
        ratedOut.erase(out);
    }
    return removed;
}

void Deck::WordRated(WordId id, int rating)
{
    if (ratingFilter == 0)
        return;
    if (rating != ratingFilter) {
        // A word the deck does not hold gets no entry, so rating it to match later adds nothing; a
        // second non-matching rating leaves the stored count alone.
        if (const std::size_t removed = RemoveAll(id))
            ratedOut[id] += removed;
        return;
    }
    const auto out = ratedOut.find(id);
    if (out != ratedOut.end()) {
        Insert(id, out->second);
        ratedOut.erase(out);
    }
}
