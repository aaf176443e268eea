// Planned faults: a status or a short read in place of the n-th matching call.
#include "sim/hub/hub.h"
#include "sim/hub/hub_state.h"

namespace znsim {

void Hub::PlanFault(Fault fault) {
  std::lock_guard lock(mu_);
  S().faults.push_back(PlannedFault{std::move(fault), 0});
}

std::optional<Fault> Hub::TakeFault(std::string_view function, uint32_t session) {
  std::lock_guard lock(mu_);
  auto& faults = S().faults;
  // Every matching fault counts the call; the first that is due fires. One that fell
  // due on the same call as an earlier fault fires on the next matching call.
  std::optional<Fault> fired;
  for (auto it = faults.begin(); it != faults.end();) {
    const Fault& f = it->fault;
    if (f.function != function || (f.session != 0 && f.session != session)) {
      ++it;
      continue;
    }
    ++it->seen;
    if (!fired && (f.nth <= 0 || it->seen >= f.nth)) {
      fired = f;
      if (f.nth > 0) {
        it = faults.erase(it);
        continue;
      }
    }
    ++it;
  }
  return fired;
}

void Hub::ClearFaults() {
  std::lock_guard lock(mu_);
  S().faults.clear();
}

}  // namespace znsim
