// What every function of the stand-in shares: its journal entry and the rule that no
// exception leaves it.
#pragma once
#include <string>

#include "sim/hub/hub.h"
#include "sim/shared_data/shared_data.h"

namespace znsim::shared_data {

inline constexpr const char* kModule = "ZnSharedData.dll";

inline JournalEntry Entry(const char* function, uint32_t session = 0) {
  JournalEntry e;
  e.road = Road::Shared;
  e.module = kModule;
  e.function = function;
  e.session = session;
  return e;
}

// Journals the call and hands its status back.
inline int32_t Finish(JournalEntry& e, int32_t status) {
  e.status = status;
  Hub::Get().Record(std::move(e));
  return status;
}

// Runs body; a thrown exception becomes fail (a stand-in must not throw into its caller).
template <typename R, typename F>
R Shield(R fail, F&& body) {
  try {
    return body();
  } catch (...) {
    return fail;
  }
}

}  // namespace znsim::shared_data
