// Recursive session locks, held per root session by one thread at a time.
#include <thread>

#include "sim/hub/hub.h"
#include "sim/hub/hub_state.h"

namespace znsim {

bool Hub::Lock(uint32_t session) {
  std::unique_lock lock(mu_);
  State& s = S();
  const std::thread::id me = std::this_thread::get_id();
  for (;;) {
    uint32_t root = s.RootOf(session);
    if (root == 0) return false;  // also when the session closed while we waited
    LockInfo& held = s.locks[root];
    if (held.depth == 0 || held.owner == me) {
      held.owner = me;
      ++held.depth;
      return true;
    }
    s.lockReleased.wait(lock);
  }
}

bool Hub::Unlock(uint32_t session) {
  std::lock_guard lock(mu_);
  State& s = S();
  auto held = s.locks.find(s.RootOf(session));
  if (held == s.locks.end() || held->second.depth == 0 || held->second.owner != std::this_thread::get_id())
    return false;
  if (--held->second.depth == 0) {
    s.locks.erase(held);
    s.lockReleased.notify_all();
  }
  return true;
}

int Hub::LockDepth(uint32_t session) const {
  std::lock_guard lock(mu_);
  const State& s = S();
  auto held = s.locks.find(s.RootOf(session));
  return held == s.locks.end() ? 0 : held->second.depth;
}

}  // namespace znsim
