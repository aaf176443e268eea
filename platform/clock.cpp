/*
 * Derives every time value from one nanosecond clock, which a hub hook may replace.
 */
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

#include "platform/hooks.h"

namespace zn {

int64_t MonotonicNs() {
  if (const hooks::HubHooks* hub = hooks::Hub(); hub && hub->nowNs) {
    int64_t ns = 0;
    // Only a return of 1 means the hook supplied the time; otherwise the system clock answers.
    if (hub->nowNs(&ns) == 1) return ns;
  }
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

BOOL QueryPerformanceCounter(int64_t* count) {
  if (!count) return FALSE;
  *count = MonotonicNs() / 100;
  return TRUE;
}

// Must agree with the division by 100 above: 100 ns per count gives 10,000,000 counts per second.
BOOL QueryPerformanceFrequency(int64_t* frequency) {
  if (!frequency) return FALSE;
  *frequency = 10'000'000;
  return TRUE;
}

DWORD GetTickCount() { return static_cast<DWORD>(MonotonicNs() / 1'000'000); }

void Sleep(DWORD ms) {
  if (const hooks::HubHooks* hub = hooks::Hub(); hub && hub->sleepMs) {
    if (hub->sleepMs(ms) == 1) return;
  }
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
  // An interrupted nanosleep stores the remaining time in left, so the retry waits only for the
  // rest.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace zn
