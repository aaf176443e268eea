// What every function of the VISA stand-in shares: its journal entry and the rule that
// no exception leaves it.
#pragma once
#include <cstdio>
#include <string>

#include "sim/hub/call.h"
#include "sim/hub/hub.h"

namespace znsim::visa {

inline constexpr const char* kModule = "libvisa.so";

inline JournalEntry Entry(const char* function, uint32_t session) {
  return CallEntry(Road::Visa, kModule, function, session);
}

inline std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}


}  // namespace znsim::visa
