// SPDX-License-Identifier: GPL-3.0-or-later
// This computer's journal in the synced folder: each change the study
// rules report is stored as an event (sync_event) and appended to the
// folder's file of this device.
#pragma once

#include "study/ChangeJournal.h"
#include "sync/Event.h"

#include <string>

namespace synced {

class FolderJournal : public study::ChangeJournal {
public:
    FolderJournal(std::string folder, std::string device);

    void Rated(WordDatabase& db, std::uint32_t word, int rating, const undo::RatingChange& before,
               std::time_t at) noexcept override;
    void Graded(WordDatabase& db, const review::GradeRecord& grade, bool replacedFirst,
                std::time_t at) noexcept override;
    void Deleted(WordDatabase& db, const undo::DeletionChange& deletion, std::time_t at) noexcept override;
    void TookBack(WordDatabase& db, const undo::UndoEntry& entry, std::time_t at) noexcept override;

    // Keeps the settings that travel which changed here since the last
    // time (the face asks before applying the others' journals, and at
    // quit).
    void KeepSettingsChanged(WordDatabase& db, std::time_t at) noexcept;

    const std::string& Folder() const { return folder; }
    const std::string& Device() const { return device; }
    std::string Path() const;
    // Why the last event could not be kept; empty when it was.
    const std::string& LastFault() const { return lastFault; }

private:
    // Stores and appends an event; faults go to LastFault().
    void Keep(WordDatabase& db, Event event, long long word, std::optional<long long> logId = {}) noexcept;
    void TakeBackNewest(WordDatabase& db, long long word, std::time_t at) noexcept;

    std::string folder;
    std::string device;
    std::string lastFault;
};

} // namespace synced
