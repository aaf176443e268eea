// What every stand-in function shares: its journal entry, recording it with the status it
// returns, and the rule that no exception leaves a stand-in.
#pragma once
#include <optional>
#include <string>
#include <utility>

#include "sim/hub/hub.h"

namespace znsim {

inline JournalEntry CallEntry(Road road, const char* module, const char* function, uint32_t session = 0) {
  JournalEntry e;
  e.road = road;
  e.module = module;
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

// Runs body; a thrown exception becomes fail.
template <typename R, typename F>
R Shield(R fail, F&& body) {
  try {
    return body();
  } catch (...) {
    return fail;
  }
}

// A fault with a status and no short read stands in for the whole call.
inline bool Refuses(const std::optional<Fault>& fault) { return fault && fault->status && !fault->shortRead; }

}  // namespace znsim

namespace znsim {

// The value of "key=value" among comma- or semicolon-separated options (a driver's option
// string), the key compared without regard to case; nothing when it is not there.
std::optional<std::string> OptionValue(const char* options, const char* key);

}  // namespace znsim
