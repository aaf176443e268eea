// The meter's growable buffers on their own: room for 1024 at first, growth of at least
// one step of 200 with the new room zero-filled, the oldest samples dropped from the
// front, a clear that keeps the capacity, and a text that stays ended when full.
#include <gtest/gtest.h>

#include <stdexcept>

#include "wrappers/km1800/sample_buffers.h"

namespace km1800test {
namespace {

using zn::km1800::CSampleArray;
using zn::km1800::CTextBuffer;

bool ZeroFrom(const CSampleArray& a, size_t from) {
  for (size_t i = from; i < a.Capacity(); ++i)
    if (a.Data()[i] != 0.0f) return false;
  return true;
}

TEST(SampleArray, GrowsByAtLeastAStepAndZeroFillsTheRoom) {
  CSampleArray a;
  EXPECT_EQ(a.Capacity(), 1024u);
  EXPECT_EQ(a.Count(), 0u);
  EXPECT_TRUE(ZeroFrom(a, 0));
  size_t grown = 0;
  for (int i = 0; i < 5000; ++i) {
    const size_t before = a.Capacity();
    a.Append(static_cast<float>(i + 1));
    if (a.Capacity() != before) {
      ++grown;
      EXPECT_GE(a.Capacity(), before + 200);
      EXPECT_EQ(a.Count(), before + 1);
      EXPECT_TRUE(ZeroFrom(a, a.Count()));
    }
  }
  EXPECT_LE(grown, 6u) << "growth is geometric";
  for (size_t i = 0; i < a.Count(); ++i) ASSERT_EQ(a[i], static_cast<float>(i + 1));
}

TEST(SampleArray, RemoveOldestKeepsTheNewestInFront) {
  const struct {
    size_t count, removed;
  } rows[] = {{10, 0}, {10, 3}, {10, 10}, {1500, 1499}};
  for (const auto& row : rows) {
    CSampleArray a;
    for (size_t i = 0; i < row.count; ++i) a.Append(static_cast<float>(i));
    a.RemoveOldest(row.removed);
    ASSERT_EQ(a.Count(), row.count - row.removed);
    for (size_t i = 0; i < a.Count(); ++i) EXPECT_EQ(a[i], static_cast<float>(i + row.removed));
    EXPECT_TRUE(ZeroFrom(a, a.Count()));
  }
  CSampleArray a;
  a.Append(1);
  EXPECT_THROW(a.RemoveOldest(2), std::invalid_argument);
  EXPECT_EQ(a.Count(), 1u);
}

TEST(SampleArray, ClearKeepsTheCapacity) {
  CSampleArray a;
  for (int i = 0; i < 3000; ++i) a.Append(7);
  const size_t capacity = a.Capacity();
  a.Clear();
  EXPECT_EQ(a.Count(), 0u);
  EXPECT_EQ(a.Capacity(), capacity);
  EXPECT_TRUE(ZeroFrom(a, 0));
}

TEST(TextBuffer, FullBufferStaysEnded) {
  CTextBuffer t;
  EXPECT_EQ(t.Capacity(), 1024u);
  const std::string chunk(1024, 'x');
  EXPECT_EQ(t.Append(chunk.data(), chunk.size()), 0u);
  EXPECT_EQ(t.Length(), 1024u);
  EXPECT_GE(t.Capacity(), 1025u);
  EXPECT_EQ(t.Text()[1024], '\0');
  EXPECT_EQ(t.Append("yz", 2), 1024u);
  EXPECT_EQ(std::string(t.View()), chunk + "yz");
  // Every byte past the text is zero.
  for (size_t i = t.Length(); i < t.Capacity(); ++i) ASSERT_EQ(t.Text()[i], '\0');
}

TEST(TextBuffer, GrowsByAtLeastAStep) {
  CTextBuffer t;
  size_t before = t.Capacity();
  t.Append(std::string(1100, 'a').data(), 1100);
  EXPECT_GE(t.Capacity(), before + 200);
  EXPECT_GE(t.Capacity(), 1101u);
  before = t.Capacity();
  size_t grown = 0;
  for (int i = 0; i < 1000; ++i) {
    const size_t c = t.Capacity();
    t.Append("0123456789", 10);
    if (t.Capacity() != c) ++grown;
  }
  EXPECT_LE(grown, 10u);
  EXPECT_EQ(t.Length(), 11100u);
}

}  // namespace
}  // namespace km1800test
