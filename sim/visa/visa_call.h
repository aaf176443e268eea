// What every function of the VISA stand-in shares: its journal entry and the rule that
// no exception leaves it.
#pragma once
#include <cstdio>
#include <string>

#include "sim/hub/hub.h"

namespace znsim::visa {

inline constexpr const char* kModule = "libvisa.so";

inline JournalEntry Entry(const char* function, uint32_t session) {
  JournalEntry e;
  e.road = Road::Visa;
  e.module = kModule;
  e.function = function;
  e.session = session;
  return e;
}

inline int32_t Finish(JournalEntry& e, int32_t status) {
  e.status = status;
  Hub::Get().Record(std::move(e));
  return status;
}

template <typename R, typename F>
R Shield(R fail, F&& body) {
  try {
    return body();
  } catch (...) {
    return fail;
  }
}

inline std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// A fault with a status and no short read stands in for the whole call.
inline bool Refuses(const std::optional<Fault>& fault) { return fault && fault->status && !fault->shortRead; }

}  // namespace znsim::visa
