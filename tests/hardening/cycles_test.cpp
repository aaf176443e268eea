// Each library loaded and unloaded 1,000 times as a host does it: load,
// GetAllWrapperObjects, its object driven end to end, unload. Run under LeakSanitizer
// in the sanitizer build: no leak, and the open file descriptors and the mappings after
// cycle 1,000 are those after cycle 10. The sanitizer registers each instrumented
// library's globals on every load and keeps a quarantine, so the suite runs with
// quarantine_size_mb=0:report_globals=0 and allows the mappings what a trivial library
// built the same way grows by.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "hardening/drives.h"
#include "sim/hub/hub.h"

namespace hardening {
namespace {

constexpr int kCycles = 1000;
constexpr int kSettled = 10;

size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

size_t Mappings() {
  std::ifstream maps("/proc/self/maps");
  size_t n = 0;
  for (std::string line; std::getline(maps, line);) ++n;
  return n;
}

struct Counts {
  size_t fds = 0, maps = 0;
};

// Runs the cycles; cycle returns false to stop. The counts after cycle 10 and cycle 1,000.
template <typename Cycle>
std::pair<Counts, Counts> RunCycles(Cycle&& cycle) {
  Counts settled, last;
  for (int i = 1; i <= kCycles; ++i) {
    if (!cycle(i)) break;
    // What the hub keeps of each cycle (its journal, the log lines) is not the library's.
    znsim::Hub::Get().ClearJournal();
    znsim::Hub::Get().ClearLogs();
    if (i == kSettled) settled = {OpenDescriptors(), Mappings()};
    if (i == kCycles) last = {OpenDescriptors(), Mappings()};
  }
  return {settled, last};
}

// What the trivial library grows the mappings by over the same cycles.
size_t TrivialGrowth() {
  static const size_t growth = [] {
    const auto [settled, last] = RunCycles([](int) {
      zntest::Library lib(ZN_TRIVIAL_LIB);
      lib.Objects();
      return true;
    });
    std::cout << "load cycles: trivial library: mappings " << settled.maps << " after cycle " << kSettled << ", "
              << last.maps << " after cycle " << kCycles << "\n";
    return last.maps > settled.maps ? last.maps - settled.maps : 0;
  }();
  return growth;
}

// Each cycle loads the library itself.
class LoadCycles : public LibraryTest {
 protected:
  LoadCycles() : LibraryTest(false) {}
};

TEST_P(LoadCycles, ThousandLoadsLeaveNothingBehind) {
  const LibraryRow& row = GetParam();
  const size_t trivial = TrivialGrowth();
  Problems problems;
  const auto [settled, last] = RunCycles([&](int i) {
    {
      LoadedLibrary lib(row);
      const WrapperObjectMap objects = lib.Objects();
      if (objects.count(row.driveKind) == 0) {
        problems.push_back("no object of kind " + std::to_string(row.driveKind));
        return false;
      }
      problems = row.drive(lib, objects.at(row.driveKind), i % 2 ? row.lan(1) : row.serial(1));
      if (!problems.empty()) return false;
    }
    // The library is gone once unloaded, not only released.
    if (dlopen(LibraryPath(row).c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      problems.push_back("still loaded after cycle " + std::to_string(i));
      return false;
    }
    return true;
  });
  ASSERT_EQ(problems, Problems{});
  std::cout << "load cycles: " << row.label << ": descriptors " << settled.fds << " after cycle " << kSettled
            << ", " << last.fds << " after cycle " << kCycles << "; mappings " << settled.maps << ", " << last.maps
            << " (the trivial library grows by " << trivial << ")\n";
  EXPECT_EQ(last.fds, settled.fds);
  EXPECT_LE(last.maps, settled.maps + trivial);
}

INSTANTIATE_TEST_SUITE_P(Libraries, LoadCycles, ::testing::ValuesIn(BuiltRows()), RowName);

}  // namespace
}  // namespace hardening
