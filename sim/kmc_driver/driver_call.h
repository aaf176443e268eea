// What every entry of the KMC driver shares: its journal entry, the planned fault and
// the session test that come first, and the driver session's I/O session.
#pragma once
#include <optional>
#include <string>

#include "sim/hub/call.h"
#include "sim/hub/hub.h"
#include "sim/kmc_driver/kmc_driver.h"

namespace znsim::kmc {

inline JournalEntry Entry(const char* function, uint32_t vi) {
  return CallEntry(Road::Driver, kModule, function, vi);
}

// The start of an entry: the fault planned for it (taken first), then the session.
// Returns the status that ends the call, if any; fault keeps a short read for the call.
std::optional<int32_t> Refusal(const JournalEntry& e, std::optional<Fault>& fault);
// The same for an entry that only takes whole-call faults.
inline std::optional<int32_t> Refusal(const JournalEntry& e) {
  std::optional<Fault> fault;
  return Refusal(e, fault);
}

// The I/O session of a driver session, opened on first use; 0 when vi is not open.
uint32_t IoSessionOf(uint32_t vi);

// One reply line (up to and with '\n') from the instrument of vi.
int32_t ReadLine(uint32_t vi, const std::optional<Fault>& fault, std::string& line);

std::string Quoted(const char* text);  // "null" or the text in double quotes

}  // namespace znsim::kmc
