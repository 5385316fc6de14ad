// SPDX-License-Identifier: GPL-3.0-or-later
// A deck's word ids, read once when the deck is built, answering "which word
// lies at this position" exactly as running the deck query afresh with
// " LIMIT 1 OFFSET position" would, without running it. Changes the program
// itself makes (deleting a word, rating a word into or out of a rated deck)
// are applied here as they happen, so that the words behind move up as they
// would in the query's result.
//
// A deck may also be any list of ids (a review deck, search results): Reset
// takes the ids in the order they are to be studied.
#pragma once

#include "store/WordId.h"

#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

class Deck {
public:
    // The word id as the described members keep it: unsigned 32 bits. The
    // database orders ids signed, so every comparison here is made on the
    // signed value (SignedId).
    using WordId = std::uint32_t;
    static std::int32_t SignedId(WordId id) { return SignedWordId(id); }

    Deck();
    // A fixed seed makes the random order repeatable, for tests.
    explicit Deck(std::mt19937::result_type seed);

    // ids in the order the deck query returned them; ratingFilter is the
    // rating a rated deck selects, 0 for a deck of all ratings.
    void Reset(std::vector<WordId> ids, bool randomOrder, int ratingFilter);
    void Clear();

    std::size_t Size() const { return ids.size(); }
    bool IsRandom() const { return randomOrder; }
    int RatingFilter() const { return ratingFilter; }
    const std::vector<WordId>& Ids() const { return ids; }

    // The word at position: in word order the id the query puts there; in
    // random order a uniformly drawn id of the deck, as a new shuffle gives.
    // A negative position acts as 0, as a negative OFFSET does.
    std::optional<WordId> At(int position);

    // The first index at which the word stands, if it is in the deck.
    std::optional<std::size_t> IndexOf(WordId id) const;
    // How often the word stands before index (a word with two identical
    // category rows stands twice).
    std::size_t CopiesBefore(WordId id, std::size_t index) const;

    // Removes every copy of the word; returns how many the deck held,
    // counting those rated out of a rated deck.
    std::size_t WordDeleted(WordId id);
    void WordRated(WordId id, int rating);
    // Puts a word back at index (at the end when index is past it), as
    // undoing a deletion does.
    void InsertAt(WordId id, std::size_t index);
    // Takes out the one id at index; false when index is past the end or
    // holds another word.
    bool RemoveAt(WordId id, std::size_t index);

private:
    std::size_t RemoveAll(WordId id);
    void Insert(WordId id, std::size_t copies);

    std::vector<WordId> ids;
    bool randomOrder = false;
    int ratingFilter = 0;
    // Words rated out of a rated deck, with how often each stood in it, so
    // that rating one back puts it back as often as before.
    std::unordered_map<WordId, std::size_t> ratedOut;
    // Where each word of a rated deck stood when it was built, so that a
    // word rated back in returns to its place in any order the deck was
    // built in (word order, by frequency). Only rated decks take words back.
    std::unordered_map<WordId, std::size_t> builtIndex;
    std::mt19937 random;
};
