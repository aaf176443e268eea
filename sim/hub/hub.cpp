// The hub singleton, its state and Reset.
#include "sim/hub/hub.h"

#include <cstdlib>

#include "sim/hub/hub_state.h"

namespace znsim {

const char* RoadName(Road road) {
  switch (road) {
    case Road::Driver: return "driver";
    case Road::Visa: return "visa";
    case Road::Shared: return "shared";
    case Road::Ivi: return "ivi";
    case Road::Model: return "model";
    case Road::Extension: return "extension";
    case Road::Debug: return "debug";
    case Road::Platform: return "platform";
  }
  return "?";
}

Hub::State::State() {
  if (const char* dir = std::getenv("ZN_MODULE_DIR")) moduleDirDefault = FromUtf8(dir);
  moduleDir = moduleDirDefault;
  models["echo"] = [](const std::string& resource) { return std::make_unique<EchoInstrument>(resource); };
}

Hub& Hub::Get() {
  // Never destroyed: stand-ins and hooks may still call in while the process exits.
  static Hub* hub = new Hub;
  return *hub;
}

Hub::State& Hub::S() const {
  static State* state = new State;
  return *state;
}

void Hub::Reset() {
  std::lock_guard lock(mu_);
  State& s = S();
  s.sessions.clear();
  s.locks.clear();
  s.lockReleased.notify_all();  // blocked lockers see their session gone
  s.instruments.clear();
  s.scripts.clear();
  s.journal.clear();
  s.faults.clear();
  s.ResetSharedSettings();
  s.testClock = false;
  s.testNowNs = 0;
  s.debugLines.clear();
  s.debugCapture = true;
}

}  // namespace znsim
