// The test clock and the hooks the platform layer calls.
#include <gtest/gtest.h>

#include "sim/hub/hub.h"

namespace {

using znsim::Hub;

// Drives the hub's clock through the znsim_hook functions and checks when they act and when they
// step aside. With the test clock on, the time and sleep hooks return 1 and work on the hub's own
// time; otherwise they return 0 and leave the output alone. The clock mode lives in the shared
// hub, so the fixture resets it on both sides of a test.
class TestClock : public ::testing::Test {
 protected:
  void SetUp() override { hub.Reset(); }
  void TearDown() override { hub.Reset(); }
  Hub& hub = Hub::Get();
};

TEST_F(TestClock, HooksDeclineWhileTheClockIsReal) {
  int64_t ns = -1;
  EXPECT_EQ(znsim_hook_now_ns(&ns), 0);
  EXPECT_EQ(ns, -1);
  EXPECT_EQ(znsim_hook_sleep_ms(10), 0);
  EXPECT_TRUE(hub.Calls("Sleep").empty());
  int64_t a = hub.NowNs();
  int64_t b = hub.NowNs();
  EXPECT_LE(a, b);
}

TEST_F(TestClock, SleepAdvancesTheTestTimeAndIsJournaled) {
  hub.UseTestClock(true, 5'000'000'000);
  int64_t ns = 0;
  ASSERT_EQ(znsim_hook_now_ns(&ns), 1);
  EXPECT_EQ(ns, 5'000'000'000);
  EXPECT_EQ(znsim_hook_sleep_ms(515), 1);
  EXPECT_EQ(znsim_hook_sleep_ms(0), 1);
  hub.AdvanceNs(7);
  znsim_hook_now_ns(&ns);
  // 5'000'000'000 plus 515 ms (515'000'000 ns), plus nothing for the zero sleep, plus 7.
  EXPECT_EQ(ns, 5'515'000'007);
  EXPECT_EQ(hub.NowNs(), ns);

  auto sleeps = hub.Calls("Sleep");
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(sleeps[0].road, znsim::Road::Platform);
  EXPECT_EQ(sleeps[0].args, "515");
  EXPECT_EQ(sleeps[1].args, "0");
  EXPECT_EQ(znsim_hook_now_ns(nullptr), 1);
}

TEST_F(TestClock, ResetReturnsToTheRealClock) {
  hub.UseTestClock(true);
  EXPECT_EQ(hub.NowNs(), 1'000'000'000);
  hub.Reset();
  EXPECT_FALSE(hub.TestClockOn());
  int64_t ns = -1;
  EXPECT_EQ(znsim_hook_now_ns(&ns), 0);
}

TEST_F(TestClock, DebugLinesAreKeptAndJournaled) {
  znsim_hook_debug(L"KM2100: open \u00b5A");
  // A null text adds neither a line nor a journal entry, hence the two entries below.
  znsim_hook_debug(nullptr);
  hub.RecordDebug(L"second");
  EXPECT_EQ(hub.DebugLines(), (std::vector<std::wstring>{L"KM2100: open \u00b5A", L"second"}));
  auto lines = hub.Calls("OutputDebugString");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].road, znsim::Road::Debug);
  // The literal is split because A is a hex digit and would otherwise be read as part of the \xb5
  // escape.
  EXPECT_EQ(lines[0].data, "KM2100: open \xc2\xb5" "A");
  hub.Reset();
  EXPECT_TRUE(hub.DebugLines().empty());
}

}  // namespace
