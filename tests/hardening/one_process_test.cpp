// Every library of the build loaded into one process at once: one object of each is
// driven end to end on its own simulated instrument, a handle of one library is refused
// by every other, and the libraries are unloaded in another order than they were loaded,
// the ones still loaded driven again after each unload.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "hardening/drives.h"
#include "sim/hub/hub.h"

namespace hardening {
namespace {

// Loaded 0, 1, 2, ...; unloaded every second one first (1, 3, ...), then the others.
std::vector<size_t> UnloadOrder(size_t count) {
  std::vector<size_t> order;
  for (size_t i = 1; i < count; i += 2) order.push_back(i);
  for (size_t i = 0; i < count; i += 2) order.push_back(i);
  return order;
}

struct Loaded {
  const LibraryRow* row;
  std::unique_ptr<LoadedLibrary> lib;
  WrapperObjectMap objects;
};

class OneProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    znsim::Hub::Get().Reset();
    rows_ = BuiltRows();
    folder_ = LayOut(rows_);
  }
  void TearDown() override {
    loaded_.clear();
    folder_.reset();
    znsim::Hub::Get().Reset();
  }

  // Each still loaded library drives its object on an instrument of its own (unit n).
  Problems DriveAll(int round) const {
    Problems problems;
    for (size_t i = 0; i < loaded_.size(); ++i) {
      const Loaded& l = loaded_[i];
      if (!l.lib) continue;
      const int unit = static_cast<int>(i) + 1;
      const std::string resource = round % 2 ? l.row->serial(unit) : l.row->lan(unit);
      const Problems found = l.row->drive(*l.lib, l.objects.at(l.row->driveKind), resource);
      problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
  }

  std::vector<LibraryRow> rows_;
  std::unique_ptr<zntest::ModuleFolder> folder_;
  std::vector<Loaded> loaded_;
};

TEST_F(OneProcess, AllLibrariesSideBySide) {
  ASSERT_FALSE(rows_.empty());
  for (const LibraryRow& row : rows_) {
    Loaded l{&row, std::make_unique<LoadedLibrary>(row), {}};
    l.objects = l.lib->Objects();
    ASSERT_EQ(l.objects.count(row.driveKind), 1u) << row.label;
    loaded_.push_back(std::move(l));
  }
  EXPECT_EQ(DriveAll(0), Problems{});

  // No library takes another's object for its own.
  using Close = int32_t (*)(CObject*);
  for (const Loaded& mine : loaded_)
    for (const Loaded& theirs : loaded_) {
      if (&mine == &theirs) continue;
      const uint64_t mark = znsim::Hub::Get().LastSeq();
      for (const auto& [kind, object] : theirs.objects)
        EXPECT_EQ(mine.lib->Get<Close>("ZnClose")(object), -201)
            << mine.row->label << " closed an object of " << theirs.row->label;
      EXPECT_TRUE(znsim::Hub::Get().JournalSince(mark).empty());
    }

  int round = 1;
  for (size_t gone : UnloadOrder(loaded_.size())) {
    loaded_[gone].objects.clear();
    loaded_[gone].lib.reset();
    EXPECT_EQ(DriveAll(round++), Problems{}) << "after unloading " << loaded_[gone].row->label;
  }
}

}  // namespace
}  // namespace hardening
