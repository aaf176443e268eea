// Journal entries as zn-host prints them, one line each.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "sim/hub/hub.h"

namespace zn::host {

// "  [seq] road module function vi=session args len=length status=status lock=depth data=\"...\""
std::string FormatJournalEntry(const znsim::JournalEntry& entry);
void PrintJournal(const std::vector<znsim::JournalEntry>& entries, std::FILE* out);
// At most limit bytes of each entry's data are shown, then "..." and the bytes left out
// (bulk reads fill a screen otherwise). No limit until it is set.
void SetJournalDataLimit(size_t limit);

}  // namespace zn::host
