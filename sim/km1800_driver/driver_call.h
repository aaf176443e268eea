// What every entry of the KM1800PI stand-in shares: its journal entry, the planned fault
// and the session test that come first, the channel a text names, the I/O session.
#pragma once
#include <optional>
#include <string>

#include "sim/hub/call.h"
#include "sim/km1800_driver/km1800pi.h"

namespace znsim::km1800pi {

inline JournalEntry Entry(const char* function, uint32_t vi) {
  return CallEntry(Road::Driver, kModule, function, vi);
}

// The fault planned for the entry (taken first), then the session; the status that ends
// the call, if any.
std::optional<int32_t> Refusal(const JournalEntry& e);

// The channel number a channel text names; 0 for the instrument's current channel.
int ChannelOf(const char* channel);
// The channel to use on the session's instrument: the named one or the current one.
int ResolveChannel(uint32_t vi, const char* channel);

// The I/O session of a driver session, opened on first use; 0 when vi is not open.
uint32_t IoSessionOf(uint32_t vi);

std::string Quoted(const char* text);  // "null" or the text in double quotes

}  // namespace znsim::km1800pi
