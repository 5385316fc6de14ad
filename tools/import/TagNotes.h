// SPDX-License-Identifier: GPL-3.0-or-later
// The usage, field and dialect tags of a sense ("uk", "comp", "ksb") as
// notes a learner can read, the same for EDICT and for JMdict. The texts
// are JMdict's own descriptions of its entities (its DOCTYPE), a few made
// shorter; docs/importer.md lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dictimport {

// JMdict's <misc>, <field> and <dial>; a sense's notes are shown in this
// order, whichever order the source gives them in.
enum class NoteKind { usage, field, dialect };

struct TagNote {
    NoteKind kind;
    std::string text;
};

// The note of a tag, by its entity name ("uk"; a dialect also as EDICT
// writes it, "ksb:"); nothing when the name is no usage, field or dialect
// tag.
const TagNote* FindTagNote(std::string_view name);

// "(archaic; usually written using kana alone) ": what goes in front of the
// first gloss of a sense with these notes; empty for none.
std::string NotesPrefix(std::vector<TagNote> notes);

} // namespace dictimport
