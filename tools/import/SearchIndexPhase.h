// SPDX-License-Identifier: GPL-3.0-or-later
// The last phase of an import: the program's search index built into the
// finished temporary file, by the program's own code (search/), so that the
// first search in a new word database waits for nothing.
#pragma once

#include <functional>
#include <string>

namespace dictimport {

// Builds the index into the word database at path, which no one else has
// open, in one transaction and keeping the file's journal; tells the share
// done (0 to 1) as it goes, and whatever progress throws stops the build
// with the file as it was. The full-text table's glosses are written
// meanwhile on a thread and a connection of their own, into a database in
// memory, and its shadow tables copied into the file at the end (the file
// is still the temporary one: a failure there removes it). Throws
// ImportError.
void BuildSearchIndexInto(const std::string& path, const std::function<void(double)>& progress);

} // namespace dictimport
