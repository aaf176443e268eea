// The real clock; the hub's test clock is covered with the hub.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace zn {
namespace {

TEST(RealClock, NeverGoesBack) {
  int64_t last = MonotonicNs();
  for (int i = 0; i < 10000; ++i) {
    const int64_t now = MonotonicNs();
    // Equal readings are allowed, as two calls can fall into one clock step.
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(RealClock, CounterTickCountAndMonotonicAgree) {
  int64_t frequency = 0;
  EXPECT_EQ(QueryPerformanceFrequency(&frequency), TRUE);
  EXPECT_EQ(frequency, 10'000'000);

  // The counter and the tick are read between two monotonic readings, so each must lie between
  // them once scaled. At 10,000,000 counts a second one count is 100 ns, hence the division by
  // 100.
  const int64_t before = MonotonicNs();
  int64_t count = 0;
  EXPECT_EQ(QueryPerformanceCounter(&count), TRUE);
  const DWORD tick = GetTickCount();
  const int64_t after = MonotonicNs();
  EXPECT_GE(count, before / 100);
  EXPECT_LE(count, after / 100);
  const auto low = static_cast<DWORD>(before / 1'000'000), high = static_cast<DWORD>(after / 1'000'000);
  // Unsigned differences from low: with low 0xFFFFFFFE, tick 0 and high 1 this compares 2 with 3,
  // where a direct comparison would fail.
  EXPECT_LE(static_cast<DWORD>(tick - low), static_cast<DWORD>(high - low));  // safe across the wrap

  EXPECT_EQ(QueryPerformanceCounter(nullptr), FALSE);
  EXPECT_EQ(QueryPerformanceFrequency(nullptr), FALSE);
}

TEST(RealClock, SleepWaitsAtLeastTheTime) {
  const auto start = std::chrono::steady_clock::now();
  const int64_t startNs = MonotonicNs();
  Sleep(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  EXPECT_GE(MonotonicNs() - startNs, 20'000'000);
  // Only has to return.
  Sleep(0);
}

}  // namespace
}  // namespace zn
