// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/ChangeJournal.h"

namespace study {
namespace {

// Holds one program-wide journal pointer, not owned here; setting nullptr turns journalling off
// again.
ChangeJournal* current = nullptr;

} // namespace

void SetChangeJournal(ChangeJournal* journal)
{
    current = journal;
}

ChangeJournal* CurrentChangeJournal()
{
    return current;
}

} // namespace study
