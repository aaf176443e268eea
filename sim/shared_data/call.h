// What every function of the stand-in shares: its journal entry and the rule that no
// exception leaves it.
#pragma once
#include <string>

#include "sim/hub/call.h"
#include "sim/hub/hub.h"
#include "sim/shared_data/shared_data.h"

namespace znsim::shared_data {

inline constexpr const char* kModule = "ZnSharedData.dll";

inline JournalEntry Entry(const char* function, uint32_t session = 0) {
  return CallEntry(Road::Shared, kModule, function, session);
}

}  // namespace znsim::shared_data
