/*
 * Checks that the owning thread can enter the section again and that other threads get in only
 * after every level is released. The probing is done from a second thread, because TryLock on the
 * owner's thread succeeds anyway.
 */
#include "platform/critical_section.h"

#include <gtest/gtest.h>

#include <thread>

namespace zn {
namespace {

bool OtherThreadGets(CCriticalSection& cs) {
  bool got = false;
  std::thread([&] {
    got = cs.TryLock();
    if (got) cs.Unlock();
  }).join();
  // Read after the join, so the thread's write is complete.
  return got;
}

TEST(CCriticalSection, SameThreadEntersAgain) {
  CCriticalSection cs;
  cs.Lock();
  {
    CriticalSectionGuard inner(cs);  // would deadlock if not recursive
    EXPECT_TRUE(cs.TryLock());
    cs.Unlock();
  }
  EXPECT_FALSE(OtherThreadGets(cs));
  cs.Unlock();
  EXPECT_TRUE(OtherThreadGets(cs));
}

TEST(CCriticalSection, GuardReleasesEveryLevel) {
  CCriticalSection cs;
  {
    CriticalSectionGuard outer(cs);
    CriticalSectionGuard inner(cs);
    EXPECT_FALSE(OtherThreadGets(cs));
  }
  EXPECT_TRUE(OtherThreadGets(cs));
}

}  // namespace
}  // namespace zn
