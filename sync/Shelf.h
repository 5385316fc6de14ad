// SPDX-License-Identifier: GPL-3.0-or-later
// A deleted word's rows as text, for table sync_shelf: the rows of a word
// another computer deleted, kept until an undo there brings it back.
#pragma once

#include "undo/WordSnapshot.h"

#include <optional>
#include <string>

namespace synced {

std::string ShelfText(const undo::WordSnapshot& snapshot);
// None for a text that is not one ShelfText() wrote.
std::optional<undo::WordSnapshot> SnapshotOfShelf(const std::string& text, long long wordId);

} // namespace synced
