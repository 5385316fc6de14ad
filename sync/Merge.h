// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the word database in step with the journals of the other
// computers: their events are stored beside this computer's own (table
// sync_event), each finds its word here by content, and every word an event
// touches gets its state from all of its events together, so that the
// order in which journals arrive, and applying one twice, change nothing:
//   rating     the latest rating or grade (time, then device id, then
//              sequence); when every one was taken back, the rating before
//              the earliest of them
//   reviews    the union of the computers' review-log rows; the memory state
//              replayed from them in time order through the scheduler
//   deletion   holds unless an undo of it follows
//   setting    the latest value of a setting that travels
#pragma once

#include "sync/Event.h"
#include "store/WordDatabase.h"
#include "undo/WordSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace synced {

// This data folder's device id (setting "sync.device"), made the first time
// it is asked for. Throws StoreError.
std::string DeviceId(WordDatabase& db);

// The key of a word of this file; none when it has no main row. Throws
// StoreError.
std::optional<WordKey> KeyOfWord(WordDatabase& db, long long wordId);
// The key of a word from its rows as they were before it was deleted.
WordKey KeyOfSnapshot(WordDatabase& db, const undo::WordSnapshot& snapshot);

// Stores an event of this computer under the next sequence number of its
// device and returns it, to be appended to the journal. logId: the
// review_log row of a grade. Throws StoreError.
Event RecordOwnEvent(WordDatabase& db, Event event, long long wordId, std::optional<long long> logId = {});
// The newest event of this device that is not an undo and not taken back,
// for the undo of the newest change. None when there is none.
std::optional<Event> NewestOwnChange(WordDatabase& db, const std::string& device, long long wordId);

// The settings that travel whose value here is not the latest any computer
// journaled: events to keep (device, sequence and time still to be given).
std::vector<Event> SettingsChangedHere(WordDatabase& db);

// Applies events of other computers in one transaction: those stored
// already are skipped. Returns how many were new. Throws StoreError with
// nothing changed.
long long ApplyEvents(WordDatabase& db, const std::vector<Event>& events, const std::string& ownDevice);

struct FolderReport {
    long long applied = 0;            // new events
    std::vector<std::string> notes;   // a journal read only in part, and why
};

// Reads the other computers' journals in the folder past what was applied
// of each, and applies them, with how far each was read, one journal per
// transaction. Throws StoreError.
FolderReport ApplyFolder(WordDatabase& db, const std::string& folder, const std::string& ownDevice);

} // namespace synced
