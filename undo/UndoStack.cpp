// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/UndoStack.h"

#include "store/WordId.h"

#include <algorithm>

namespace undo {

// Keeps undo entries in a bounded deque, newest at the back, and turns an entry back into database
// changes. RatingBefore must read the old rating before the new one is written. To undo, a caller
// reads Top(), passes the entry to TakeBack, then calls Pop(); the variant in the entry decides
// which way it is restored. The 101st push drops the oldest entry from the front.
void UndoStack::Push(UndoEntry entry)
{
    entries.push_back(std::move(entry));
    if (entries.size() > depth)
        entries.pop_front();
}

const UndoEntry* UndoStack::Top() const
{
    // Points into the deque: copy the entry before Pop() or ReplaceTop() destroys it.
    return entries.empty() ? nullptr : &entries.back();
}

void UndoStack::ReplaceTop(UndoEntry entry)
{
    if (!entries.empty())
        entries.pop_back();
    Push(std::move(entry));
}

void UndoStack::Pop()
{
    if (!entries.empty())
        entries.pop_back();
}

RatingChange RatingBefore(WordDatabase& db, std::uint32_t wordId)
{
    RatingChange change;
    // typeof is read beside the value so that it goes back with its type: an integer 3 does not
    // become the text "3". With no row the callback never runs and previousRating stays empty,
    // which differs from a stored NULL.
    db.ForEachRow("SELECT typeof(frequency_id), frequency_id FROM main WHERE id = ?1",
                  {static_cast<long long>(SignedWordId(wordId))}, [&change](const SqlRow& row) {
                      const wxString type = row.Text(0);
                      if (type == "integer")
                          change.previousRating = row.Int64(1);
                      else if (type == "null")
                          change.previousRating = nullptr;
                      else if (type == "real")
                          change.previousRating = row.Double(1);
                      else
                          change.previousRating = row.Text(1);
                  });
    return change;
}

RatingChange RatingBefore(const review::GradeRecord& grade)
{
    RatingChange change;
    change.previousRating = grade.previousFrequencyId;
    // Captures grade by copy, since the lambda outlives the caller's reference.
    change.undoGrade = [grade](WordDatabase& db) { review::UndoGradeWithin(db, grade); };
    return change;
}

namespace {

void TakeBackRating(WordDatabase& db, std::uint32_t wordId, const RatingChange& change)
{
    // Tests whether a value was recorded, not what it is: a stored NULL is written back too.
    if (change.previousRating)
        db.Execute("UPDATE main SET frequency_id = ?1 WHERE id = ?2",
                   {*change.previousRating, static_cast<long long>(SignedWordId(wordId))});
    if (change.undoGrade)
        change.undoGrade(db);
}

} // namespace

void TakeBack(WordDatabase& db, const UndoEntry& entry)
{
    // The rating and its grade record share this transaction, so Commit() is reached only if
    // neither step threw.
    WordDatabase::Transaction undo(db);
    if (const auto* rating = std::get_if<RatingChange>(&entry.change))
        TakeBackRating(db, entry.wordId, *rating);
    else
        RestoreWord(db, std::get<DeletionChange>(entry.change).rows);
    undo.Commit();
}

wxString WordLabel(const WordSnapshot& rows)
{
    for (const char* table : {"kanji", "hirakata"}) {
        for (const TableRows& tableRows : rows.tables) {
            if (tableRows.table != table || tableRows.rows.empty())
                continue;
            // The text is in the column named as its table.
            const auto column = std::find(tableRows.columns.begin(), tableRows.columns.end(), table);
            if (column == tableRows.columns.end())
                continue;
            // Values follow the order of columns, so the column's offset is also the value's
            // index.
            const SqlValue& value = tableRows.rows.front().values[column - tableRows.columns.begin()];
            if (const auto* text = std::get_if<wxString>(&value))
                return *text;
        }
    }
    return wxString::Format("word %lld", rows.wordId);
}

} // namespace undo
