// SPDX-License-Identifier: GPL-3.0-or-later
#include "deck/SavedPlace.h"

#include "store/Statements.h"

namespace {

// Saves and restores where the learner quit, as numbered quitstate rows; the reader uses rows 3
// and 4 only when row 5 is exactly 1, so the writer sets all three in one transaction.
std::optional<long long> ReadRow(WordDatabase& db, int id)
{
    std::optional<long long> value;
    db.ForEachRow("SELECT quitstate FROM quitstate WHERE id = ?1", {static_cast<long long>(id)},
                  [&value](const SqlRow& row) { value = row.Int64(0); });
    return value;
}

// An UPDATE adds no row: where the id is missing, nothing is stored and no error is raised.
void WriteRow(WordDatabase& db, int id, long long value)
{
    db.Execute("UPDATE quitstate SET quitstate = ?1 WHERE id = ?2", {value, static_cast<long long>(id)});
}

constexpr long long builtByCategory = -1;

} // namespace

SavedPlace ReadSavedPlace(WordDatabase& db)
{
    SavedPlace place;
    db.ForEachInt(statements::selectSavedCategory, [&place](int index) { place.categoryIndex = index; });
    db.ForEachInt(statements::selectSavedPosition, [&place](int position) { place.position = position; });
    if (ReadRow(db, 5).value_or(0) != 1)
        return place;
    const std::optional<long long> filter = ReadRow(db, 3);
    // The -1 of a category deck fails this range and leaves the filter empty, while 0 passes as a
    // real filter.
    if (filter && *filter >= 0 && *filter <= 4)
        place.ratingFilter = static_cast<int>(*filter);
    // Goes back through the signed 32-bit form in which SignedId stored the id.
    if (const std::optional<long long> word = ReadRow(db, 4))
        place.word = static_cast<Deck::WordId>(static_cast<std::int32_t>(*word));
    return place;
}

void WriteSavedPlace(WordDatabase& db, int categoryIndex, int position, std::optional<int> ratingFilter,
                     std::optional<Deck::WordId> word)
{
    if (!db.IsReadOnly())
        db.EnsureFeatureTables();
    // Category and position are one saved place: all rows or none.
    WordDatabase::Transaction quitState(db);
    db.Execute(statements::SaveCategory(categoryIndex));
    db.Execute(statements::SavePosition(position));
    WriteRow(db, 3, ratingFilter.value_or(builtByCategory));
    WriteRow(db, 4, word ? Deck::SignedId(*word) : 0);
    // With 0 here the next read also skips row 3, so the filter returns only together with a word.
    WriteRow(db, 5, word ? 1 : 0);
    quitState.Commit();
}
