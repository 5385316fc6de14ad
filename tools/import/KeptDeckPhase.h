// SPDX-License-Identifier: GPL-3.0-or-later
// The last phase of an import: every part-of-speech deck's ids kept ready in
// the new file (deck/KeptDecks.h), once its words are final (the learner's
// deletions carried over included), so that the program builds a deck by
// reading one row.
#pragma once

#include <string>

namespace dictimport {

// Throws ImportError.
void BuildKeptDecksInto(const std::string& path);

} // namespace dictimport
