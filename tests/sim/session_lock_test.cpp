// Sessions, sub-sessions and the recursive session lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "tests/sim/shared_data_lib.h"

namespace {

using namespace std::chrono_literals;
using simtest::HubTest;
using znsim::Hub;

using Sessions = HubTest;

// Opens, locks and closes sessions on the hub and checks the effect directly and through the
// statuses and depths that library calls leave in the journal. Locks are counted on the root
// session, so a sub-session shares its parent's depth as well as its instrument and output queue,
// whereas attributes stay with the single id. A lock belongs to the thread that took it and needs
// one Unlock for each Lock. The tests with a second thread use short waits to see that it is
// blocked.
TEST_F(Sessions, LockDepthIsJournaled) {
  ASSERT_TRUE(hub.Lock(vi));
  ASSERT_TRUE(hub.Lock(vi));
  lib.znWrite(1, vi, "A", 0);
  ASSERT_TRUE(hub.Unlock(vi));
  lib.znWrite(1, vi, "B", 0);
  ASSERT_TRUE(hub.Unlock(vi));
  lib.znWrite(1, vi, "C", 0);
  std::vector<int> depths;
  for (const auto& e : hub.Calls("znWrite")) depths.push_back(e.lockDepth);
  EXPECT_EQ(depths, (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(hub.Unlock(vi));  // nothing left to release
}

TEST_F(Sessions, LockIsRecursiveForItsThreadAndBlocksOthers) {
  ASSERT_TRUE(hub.Lock(vi));
  ASSERT_TRUE(hub.Lock(vi));
  EXPECT_EQ(hub.LockDepth(vi), 2);

  std::atomic<bool> got{false};
  std::thread other([&] {
    EXPECT_FALSE(hub.Unlock(vi));  // not its lock
    got = hub.Lock(vi);
    hub.Unlock(vi);
  });
  // Gives the other thread time to reach its Lock call; had the lock let it through, got would
  // normally be true by now.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(got) << "another thread took a held lock";
  ASSERT_TRUE(hub.Unlock(vi));
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(got) << "taken while still held once";
  ASSERT_TRUE(hub.Unlock(vi));
  // The other thread sets got and then releases its lock, so both checks below need it to have
  // finished.
  other.join();
  EXPECT_TRUE(got);
  EXPECT_EQ(hub.LockDepth(vi), 0);
}

TEST_F(Sessions, ClosingTheSessionReleasesAWaiter) {
  ASSERT_TRUE(hub.Lock(vi));
  auto waiter = std::async(std::launch::async, [&] { return hub.Lock(vi); });
  ASSERT_EQ(waiter.wait_for(30ms), std::future_status::timeout);
  hub.CloseSession(vi);
  // No deadline of our own: a waiter left hanging is the test's timeout, while a busy
  // machine may take its time to wake it.
  EXPECT_FALSE(waiter.get());
}

TEST_F(Sessions, ClosedOrUnknownSessionGetsNoSession) {
  uint32_t closed = vi;
  ASSERT_TRUE(hub.CloseSession(closed));
  EXPECT_FALSE(hub.CloseSession(closed));
  char text[256];
  int n = 0;
  // A once valid id, the 0 that a failed open returns, and a number that was never handed out must
  // all be treated alike.
  for (uint32_t s : {closed, 0u, 9999u}) {
    SCOPED_TRACE(s);
    // The reads use n for the capacity and also store the length in it, so it is restored before
    // each one.
    n = sizeof text;
    EXPECT_EQ(lib.znWrite(1, s, "A", 0), Hub::kNoSession);
    EXPECT_EQ(lib.znRead(1, s, "A?", 0, text, &n), Hub::kNoSession);
    n = sizeof text;
    EXPECT_EQ(lib.znRead(1, s, nullptr, 0, text, &n), Hub::kNoSession);
    n = sizeof text;
    EXPECT_EQ(lib.znReadData(s, 0, 4, text, &n), Hub::kNoSession);
    EXPECT_EQ(lib.GetFacSN(s, text), Hub::kNoSession);
    EXPECT_EQ(lib.GetChanId(s, text), Hub::kNoSession);
    EXPECT_FALSE(hub.Lock(s));
    EXPECT_FALSE(hub.IsOpen(s));
  }
  EXPECT_EQ(hub.Calls("znWrite").back().status, Hub::kNoSession);
}

TEST_F(Sessions, SubSessionSharesInstrumentAndLock) {
  uint32_t sub = hub.OpenSubSession(vi);
  ASSERT_NE(sub, 0u);
  EXPECT_NE(sub, vi);
  EXPECT_EQ(hub.InstrumentOf(sub), hub.InstrumentOf(vi));
  EXPECT_EQ(hub.ResourceOf(sub), kResource);
  EXPECT_EQ(hub.ParentOf(sub), vi);
  EXPECT_EQ(hub.ParentOf(vi), vi);

  lib.znWrite(1, sub, "*IDN?", 0);
  // The empty command makes this a plain read: the answer to a query written through sub is picked
  // up through vi.
  EXPECT_EQ(Query("", nullptr, vi), "ECHO:*IDN?");  // one output queue

  ASSERT_TRUE(hub.Lock(sub));
  EXPECT_EQ(hub.LockDepth(vi), 1);
  ASSERT_TRUE(hub.Lock(vi));
  lib.znWrite(1, sub, "A", 0);
  // One lock was taken through sub and one through vi; both count on the same root, which gives 2.
  EXPECT_EQ(hub.Calls("znWrite").back().lockDepth, 2);
  ASSERT_TRUE(hub.Unlock(vi));
  ASSERT_TRUE(hub.Unlock(sub));

  uint32_t subSub = hub.OpenSubSession(sub);
  EXPECT_EQ(hub.ParentOf(subSub), sub);
  ASSERT_TRUE(hub.Lock(subSub));
  // A sub-session of a sub-session still locks the root, two levels up.
  EXPECT_EQ(hub.LockDepth(vi), 1);
  hub.Unlock(subSub);
}

TEST_F(Sessions, ClosingARootClosesItsSubSessionsOnly) {
  uint32_t sub = hub.OpenSubSession(vi);
  uint32_t other = hub.OpenSession("ASRL2::INSTR");
  uint32_t otherSub = hub.OpenSubSession(other);
  // Closing works downwards only: the parent of a closed sub-session stays open.
  ASSERT_TRUE(hub.CloseSession(otherSub));
  EXPECT_TRUE(hub.IsOpen(other));
  ASSERT_TRUE(hub.CloseSession(vi));
  EXPECT_FALSE(hub.IsOpen(sub));
  EXPECT_EQ(lib.znWrite(1, sub, "A", 0), Hub::kNoSession);
  EXPECT_TRUE(hub.IsOpen(other));
  EXPECT_EQ(hub.OpenSubSession(vi), 0u);
}

// Ids grow and are never handed out again, not even after Reset, so a stale id
// kept by a caller stays invalid.
TEST_F(Sessions, IdsAreNeverReused) {
  uint32_t second = hub.OpenSession("ASRL2::INSTR");
  EXPECT_GT(second, vi);
  hub.CloseSession(second);
  uint32_t third = hub.OpenSession("ASRL2::INSTR");
  EXPECT_GT(third, second);
  hub.Reset();
  uint32_t afterReset = hub.OpenSession(kResource);
  EXPECT_GT(afterReset, third);
  // vi still holds the id from before the reset and must not reach the new session, though both
  // were opened on the same resource.
  EXPECT_FALSE(hub.IsOpen(vi));
}

TEST_F(Sessions, AttributesBelongToTheSession) {
  uint32_t sub = hub.OpenSubSession(vi);
  hub.SetSessionAttr(vi, 0x3FFF001A, 2000);
  EXPECT_EQ(hub.SessionAttr(vi, 0x3FFF001A), 2000u);
  // A sub-session does not inherit the value. An attribute that was not set reads as 0, or as the
  // fallback given in the third argument.
  EXPECT_EQ(hub.SessionAttr(sub, 0x3FFF001A), 0u);
  EXPECT_EQ(hub.SessionAttr(sub, 0x3FFF001A, 7), 7u);
  hub.CloseSession(vi);
  // Setting an attribute on a closed session has no effect, and the 2000 stored earlier is gone as
  // well.
  hub.SetSessionAttr(vi, 0x3FFF001A, 5);
  EXPECT_EQ(hub.SessionAttr(vi, 0x3FFF001A), 0u);
}

}  // namespace
