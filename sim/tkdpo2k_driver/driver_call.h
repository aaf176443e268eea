// What every entry of the tkdpo2k driver shares: its journal entry, the planned fault and
// the session test that come first, the session's last error, and the text forms of
// the arguments.
#pragma once
#include <optional>
#include <string>

#include "sim/dpo_scope/dpo_scope.h"
#include "sim/hub/call.h"
#include "sim/hub/hub.h"
#include "sim/tkdpo2k_driver/tkdpo2k_driver.h"

namespace znsim::tkdpo2k {

inline JournalEntry Entry(const char* function, uint32_t vi) { return CallEntry(Road::Driver, kModule, function, vi); }

// The start of an entry: the fault planned for it (taken first), then the session and its
// instrument. Returns the status that ends the call, if any; fault keeps a short read.
std::optional<int32_t> Refusal(const JournalEntry& e, std::optional<Fault>& fault, dpo::DpoScope*& scope);
inline std::optional<int32_t> Refusal(const JournalEntry& e, dpo::DpoScope*& scope) {
  std::optional<Fault> fault;
  return Refusal(e, fault, scope);
}

// Journals the call; a failure is kept as the session's last error.
int32_t Done(JournalEntry& e, int32_t status);

// An entry on the session's instrument: journaled with args, refused as Refusal says,
// else run performs it and gives its status.
template <typename Run>
int32_t OnScope(const char* function, uint32_t vi, std::string args, Run run) {
  return Shield(Hub::kBadBuffer, [&] {
    JournalEntry e = Entry(function, vi);
    e.args = std::move(args);
    dpo::DpoScope* scope = nullptr;
    if (auto refused = Refusal(e, scope)) return Done(e, *refused);
    return Done(e, run(*scope, e));
  });
}

// The session's last error and its description; cleared.
int32_t TakeLastError(uint32_t vi, std::string& description);

// The VISA session under a driver session, opened on first use; 0 when vi is not open.
uint32_t VisaSessionOf(uint32_t vi);

std::string Quoted(const char* text);  // "null" or the text in double quotes
std::string Real(double value);        // shortest exact text
std::string NameArgs(const char* name, ViAttr attr);  // name="CH1" attr=1250005

}  // namespace znsim::tkdpo2k
