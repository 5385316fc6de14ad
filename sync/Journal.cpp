// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/Journal.h"

#include "sync/JournalFile.h"
#include "sync/Merge.h"
#include "store/WordId.h"

#include <iostream>

namespace synced {
namespace {

// The rating as stored before, when it was a number; else none (NULL, or a
// value the program never writes).
std::optional<long long> RatingOf(const SqlValue& stored)
{
    if (const long long* number = std::get_if<long long>(&stored))
        return *number;
    return std::nullopt;
}

std::optional<long long> RatingOf(const std::optional<SqlValue>& stored)
{
    return stored ? RatingOf(*stored) : std::nullopt;
}

} // namespace

FolderJournal::FolderJournal(std::string folder, std::string device)
    : folder(std::move(folder)), device(std::move(device))
{
}

std::string FolderJournal::Path() const
{
    return folder + "/" + JournalFileName(device);
}

void FolderJournal::Keep(WordDatabase& db, Event event, long long word, std::optional<long long> logId) noexcept
{
    try {
        event.id.device = device;
        const Event kept = RecordOwnEvent(db, std::move(event), word, logId);
        lastFault = AppendLine(Path(), FormatLine(kept));
    } catch (const StoreError& fault) {
        lastFault = fault.Message().utf8_string();
    } catch (const std::exception& fault) {
        lastFault = fault.what();
    }
    if (!lastFault.empty())
        std::cerr << "sync journal " << Path() << ": " << lastFault << std::endl;
}

void FolderJournal::Rated(WordDatabase& db, std::uint32_t word, int rating, const undo::RatingChange& before,
                          std::time_t at) noexcept
{
    Event event;
    event.at = at;
    event.kind = EventKind::rating;
    event.value = rating;
    event.before = RatingOf(before.previousRating);
    try {
        if (const std::optional<WordKey> key = KeyOfWord(db, SignedWordId(word)))
            event.word = *key;
    } catch (const StoreError&) {
        // The event goes without its key: another computer cannot find
        // the word, and keeps what it has.
    }
    Keep(db, std::move(event), SignedWordId(word));
}

void FolderJournal::Graded(WordDatabase& db, const review::GradeRecord& grade, bool replacedFirst,
                           std::time_t at) noexcept
{
    // The second grade of a showing stands in place of the first: the first
    // is taken back, as it was here.
    if (replacedFirst)
        TakeBackNewest(db, SignedWordId(grade.wordId), at);
    Event event;
    event.at = at;
    event.kind = EventKind::grade;
    event.value = grade.grade;
    event.before = RatingOf(grade.previousFrequencyId);
    try {
        if (const std::optional<WordKey> key = KeyOfWord(db, SignedWordId(grade.wordId)))
            event.word = *key;
    } catch (const StoreError&) {
    }
    Keep(db, std::move(event), SignedWordId(grade.wordId), grade.logRowId);
}

void FolderJournal::Deleted(WordDatabase& db, const undo::DeletionChange& deletion, std::time_t at) noexcept
{
    Event event;
    event.at = at;
    event.kind = EventKind::deletion;
    try {
        event.word = KeyOfSnapshot(db, deletion.rows);
    } catch (const StoreError&) {
    }
    Keep(db, std::move(event), deletion.rows.wordId);
}

void FolderJournal::KeepSettingsChanged(WordDatabase& db, std::time_t at) noexcept
{
    try {
        for (Event event : SettingsChangedHere(db)) {
            event.at = at;
            Keep(db, std::move(event), 0);
        }
    } catch (const StoreError& fault) {
        lastFault = fault.Message().utf8_string();
    }
}

void FolderJournal::TookBack(WordDatabase& db, const undo::UndoEntry& entry, std::time_t at) noexcept
{
    TakeBackNewest(db, SignedWordId(entry.wordId), at);
}

void FolderJournal::TakeBackNewest(WordDatabase& db, long long word, std::time_t at) noexcept
{
    try {
        // A change made before the folder was set has no event: its undo
        // stays on this computer, as the change did.
        const std::optional<Event> newest = NewestOwnChange(db, device, word);
        if (!newest)
            return;
        Event undo;
        undo.at = at;
        undo.kind = EventKind::undo;
        undo.target = newest->id;
        if (const std::optional<WordKey> key = KeyOfWord(db, word))
            undo.word = *key;
        Keep(db, std::move(undo), word);
    } catch (const StoreError& fault) {
        lastFault = fault.Message().utf8_string();
    }
}

} // namespace synced
