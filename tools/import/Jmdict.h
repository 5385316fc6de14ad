// SPDX-License-Identifier: GPL-3.0-or-later
// JMdict XML (the JMdict_e file learners download), read as a stream: the
// file is large and only one entry at a time is of interest.
#pragma once

#include "tools/import/DictionaryWord.h"
#include "tools/import/InputFile.h"

#include <string_view>

namespace dictimport {

// Whether the start of a file's content is XML (JMdict is told from other
// XML by its root element once reading has begun).
bool LooksLikeXml(std::string_view start);

// Reads every entry into the sink. Entries without ent_seq, without a
// reading or without an English gloss are skipped and reported; malformed
// XML and a root other than JMdict throw ImportError.
ReadSummary ReadJmdict(InputFile& input, WordSink& sink, const ReaderEvents& events);

} // namespace dictimport
