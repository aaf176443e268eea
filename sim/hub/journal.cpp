// The ordered journal of every call on every road.
#include "sim/hub/hub.h"
#include "sim/hub/hub_state.h"

namespace znsim {

uint64_t Hub::Record(JournalEntry entry) {
  std::lock_guard lock(mu_);
  State& s = S();
  // The first entry gets 1, so 0 works as a mark that lies before everything.
  entry.seq = ++s.lastSeq;
  if (entry.session != 0) {
    // Locks are kept by root, so a call on a sub-session reports the depth held through its
    // parent. A closed session has root 0, which never has a lock entry, and so reports depth 0.
    auto held = s.locks.find(s.RootOf(entry.session));
    entry.lockDepth = held == s.locks.end() ? 0 : held->second.depth;
  }
  s.journal.push_back(std::move(entry));
  return s.lastSeq;
}

std::vector<JournalEntry> Hub::Journal() const {
  std::lock_guard lock(mu_);
  return S().journal;
}

std::vector<JournalEntry> Hub::JournalSince(uint64_t seq) const {
  std::lock_guard lock(mu_);
  std::vector<JournalEntry> out;
  for (const JournalEntry& e : S().journal)
    if (e.seq > seq) out.push_back(e);
  return out;
}

std::vector<JournalEntry> Hub::Calls(std::string_view function) const {
  std::lock_guard lock(mu_);
  std::vector<JournalEntry> out;
  for (const JournalEntry& e : S().journal)
    if (e.function == function) out.push_back(e);
  return out;
}

std::vector<JournalEntry> Hub::CallsSince(uint64_t seq, std::initializer_list<std::string_view> functions) const {
  std::lock_guard lock(mu_);
  std::vector<JournalEntry> out;
  for (const JournalEntry& e : S().journal) {
    if (e.seq <= seq) continue;
    bool wanted = functions.size() == 0;
    for (std::string_view f : functions) wanted = wanted || e.function == f;
    if (wanted) out.push_back(e);
  }
  return out;
}

// Take this before an action and pass it to JournalSince or CallsSince: with a mark of 7, the next
// entry is 8 and is included.
uint64_t Hub::LastSeq() const {
  std::lock_guard lock(mu_);
  return S().lastSeq;
}

// Only the entries go. The numbering continues, so marks taken earlier still select just what is
// recorded after them.
void Hub::ClearJournal() {
  std::lock_guard lock(mu_);
  S().journal.clear();
}

}  // namespace znsim
