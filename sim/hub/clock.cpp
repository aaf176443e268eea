// The test clock, debug output, and the hooks the platform layer looks up.
#include <chrono>

#include "sim/hub/hub.h"
#include "sim/hub/hub_state.h"

namespace znsim {

// Each switch-on restarts the time at startNs, even when the test clock is already running, so
// test time can jump backwards here.
void Hub::UseTestClock(bool on, int64_t startNs) {
  std::lock_guard lock(mu_);
  S().testClock = on;
  S().testNowNs = on ? startNs : 0;
}

bool Hub::TestClockOn() const {
  std::lock_guard lock(mu_);
  return S().testClock;
}

// Test time stands still between calls and moves only when it is set or advanced. Real time counts
// from the steady clock's own epoch, so only differences between two readings mean anything.
int64_t Hub::NowNs() const {
  std::lock_guard lock(mu_);
  if (S().testClock) return S().testNowNs;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Hub::AdvanceNs(int64_t ns) {
  std::lock_guard lock(mu_);
  // With the real clock running the step is dropped, not saved for a later switch to test time.
  if (S().testClock) S().testNowNs += ns;
}

void Hub::RecordDebug(std::wstring_view line) {
  std::lock_guard lock(mu_);
  if (!S().debugCapture) return;
  S().debugLines.emplace_back(line);
  JournalEntry e;
  e.road = Road::Debug;
  e.module = "platform";
  e.function = "OutputDebugString";
  e.data = ToUtf8(line);
  // Counts wide characters, while data holds UTF-8 bytes: a lone "é" gives length 1 and two bytes
  // of data.
  e.length = static_cast<int64_t>(line.size());
  Record(std::move(e));
}

std::vector<std::wstring> Hub::DebugLines() const {
  std::lock_guard lock(mu_);
  return S().debugLines;
}

void Hub::CaptureDebug(bool on) {
  std::lock_guard lock(mu_);
  S().debugCapture = on;
}

bool Hub::CapturesDebug() const {
  std::lock_guard lock(mu_);
  return S().debugCapture;
}

}  // namespace znsim

using znsim::Hub;

extern "C" int znsim_hook_now_ns(int64_t* ns) {
  Hub& hub = Hub::Get();
  if (!hub.TestClockOn()) return 0;
  if (ns) *ns = hub.NowNs();
  return 1;
}

extern "C" int znsim_hook_sleep_ms(uint32_t ms) {
  Hub& hub = Hub::Get();
  if (!hub.TestClockOn()) return 0;
  // Nothing really waits; the clock jumps instead. The widening comes before the multiplication
  // because a 32-bit product would wrap from 4295 ms upwards.
  hub.AdvanceNs(int64_t{ms} * 1'000'000);
  znsim::JournalEntry e;
  e.road = znsim::Road::Platform;
  e.module = "platform";
  e.function = "Sleep";
  e.args = std::to_string(ms);
  e.length = ms;
  hub.Record(std::move(e));
  return 1;
}

extern "C" void znsim_hook_debug(const wchar_t* line) {
  if (line) Hub::Get().RecordDebug(line);
}

extern "C" int znsim_hook_debug_wanted(void) { return Hub::Get().CapturesDebug() ? 1 : 0; }
