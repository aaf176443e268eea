// Two host threads driving different objects of one library at the same time: each
// thread gets its own objects from GetAllWrapperObjects, then opens one on its own
// instrument (one on a LAN resource, one on a serial one) and drives it end to end, over
// several rounds. Run under ThreadSanitizer, this shows the process-wide state (the
// shared-library handle, the registry of created objects, the model DLL handle) is safe
// for that. One object used from two threads at once stays unsupported.
#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <thread>

#include "hardening/drives.h"
#include "sim/hub/hub.h"

namespace hardening {
namespace {

constexpr int kRounds = 20;

using TwoThreads = LibraryTest;

TEST_P(TwoThreads, DriveDifferentObjectsAtOnce) {
  const LibraryRow& row = GetParam();
  const std::string resources[2] = {row.lan(1), row.serial(2)};
  std::mutex mu;
  Problems problems;
  std::latch start(2);

  auto host = [&](int which) {
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) {
      const WrapperObjectMap objects = lib_->Objects();
      Problems found;
      if (objects.count(row.driveKind) == 0) {
        found.push_back("no object of kind " + std::to_string(row.driveKind));
      } else {
        found = row.drive(*lib_, objects.at(row.driveKind), resources[which]);
      }
      if (!found.empty()) {
        std::lock_guard lock(mu);
        problems.insert(problems.end(), found.begin(), found.end());
        return;
      }
    }
  };
  std::thread a(host, 0), b(host, 1);
  a.join();
  b.join();
  EXPECT_EQ(problems, Problems{});
}

INSTANTIATE_TEST_SUITE_P(Libraries, TwoThreads, ::testing::ValuesIn(BuiltRows()), RowName);

}  // namespace
}  // namespace hardening
