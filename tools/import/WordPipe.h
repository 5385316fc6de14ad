// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a dictionary on a second thread while the calling thread writes
// the words: parsing and SQLite each take about half of an import, so side
// by side they take about half the time.
#pragma once

#include "tools/import/DictionaryWord.h"

#include <functional>

namespace dictimport {

// Runs `read` on a thread of its own with a sink that hands every word over
// to `target` on the calling thread, in order. Returns what `read` returns.
// An exception of `read` is rethrown here once the words before it are
// written; an exception of `target` stops `read` and is rethrown. The
// events of `read` run on its thread.
ReadSummary ReadOnSecondThread(const std::function<ReadSummary(WordSink&)>& read, WordSink& target);

} // namespace dictimport
