/*
 * Appends numbers to a caller's character buffer through NumberList and checks both the text and
 * the bytes around it. Buffer fills the memory with a marker, so a write beyond the capacity, or
 * the remains of a value that did not fit, can be seen afterwards. The table runs many capacities,
 * formats and separator placements through one loop, and the later tests cover a stopped list, a
 * null buffer, the result of AddAll and a long list. A value goes in whole, with its separator and
 * room for the NUL, or the list stops for good.
 */
#include "platform/number_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zn {
namespace {

using Separators = NumberList::Separators;

// '#' occurs in no number text and is no separator used here, so a changed byte cannot pass for an
// untouched one.
constexpr char kUntouched = '#';

// A caller's buffer: text, NUL, then untouched bytes up to the capacity, and a guard
// beyond it that the list must never reach.
struct Buffer {
  Buffer(const std::string& text, size_t capacity) : bytes(capacity + 16, kUntouched), capacity(capacity) {
    if (capacity > 0) {
      const size_t n = std::min(text.size(), capacity);
      std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), bytes.begin());
      // A text that fills the capacity gets no NUL, which is how "abcd" in 4 bytes gives the list
      // a full buffer.
      if (n < capacity) bytes[n] = '\0';
    }
  }
  // strnlen stops at the capacity, so a buffer without a NUL can be read too.
  std::string Text() const { return std::string(bytes.data(), strnlen(bytes.data(), capacity)); }
  // Everything after the text's NUL is as it was.
  bool RestUntouched(size_t from) const {
    // Runs to the end of bytes, so the 16 guard bytes are checked along with the unused capacity.
    for (size_t i = from; i < bytes.size(); ++i)
      if (bytes[i] != kUntouched) return false;
    return true;
  }
  std::vector<char> bytes;
  size_t capacity;
};

struct ListRow {
  const char* what;
  std::string initial;
  size_t capacity;
  FloatFormat format;
  char separator;
  Separators placement;
  std::function<void(NumberList&)> add;
  std::string expected;
  size_t count;
  bool stopped;
};

// Lets a row write its values as a braced list; the vector lives until AddAll returns, so the span
// stays valid.
void Floats(NumberList& list, std::vector<float> values) { list.AddAll(std::span<const float>(values)); }

TEST(NumberList, WritesWholeValuesWithinTheCapacity) {
  const auto trace = [](NumberList& l) { Floats(l, {1.5f, -0.25f, 1e-7f, 3e5f}); };
  const auto km = [](NumberList& l) { Floats(l, {12.5f, 12.6f, 40.0f}); };
  // With a separator after each value, trace grows to 4, 10, 16 and 23 characters. In 12 bytes it
  // ends at 10, because the third value would need 16 and a NUL. In 4 bytes "1.5;" has no room for
  // its NUL, yet "1.5" placed between separators fits exactly. In 16 bytes "1.00" stays alone,
  // since ";12345678.00" would make 16 characters before the NUL, and the shorter 2.00 after it is
  // not tried.
  const std::vector<ListRow> rows = {
      {"%g; after each", "", 100, {'g', -1}, ';', Separators::kAfterEach, trace,
       "1.5;-0.25;1e-07;300000;", 4, false},
      {"%f between", "", 100, {'f', -1}, ';', Separators::kBetween, km, "12.500000;12.600000;40.000000", 3, false},
      {"%.5f between", "", 100, {'f', 5}, ';', Separators::kBetween, km, "12.50000;12.60000;40.00000", 3, false},
      {"appends to the text there", "V=", 100, {'f', 1}, ';', Separators::kBetween, km, "V=12.5;12.6;40.0", 3,
       false},
      {"exactly full: the NUL takes the last byte", "", 12, {'g', -1}, ';', Separators::kAfterEach, trace,
       "1.5;-0.25;", 2, true},
      {"one byte short of the next value stops there", "", 15, {'g', -1}, ';', Separators::kAfterEach, trace,
       "1.5;-0.25;", 2, true},
      {"a value without room for its separator is not written", "", 4, {'g', -1}, ';', Separators::kAfterEach,
       trace, "", 0, true},
      {"between: the first value needs no separator", "", 4, {'g', -1}, ';', Separators::kBetween, trace, "1.5",
       1, true},
      {"stops at the first misfit, smaller ones after it stay out", "", 16, {'f', 2}, ';',
       Separators::kBetween,
       [](NumberList& l) { Floats(l, {1.0f, 12345678.0f, 2.0f}); }, "1.00", 1, true},
      {"capacity 1 holds only the NUL", "", 1, {'g', -1}, ';', Separators::kAfterEach, trace, "", 0, true},
      {"capacity 0 writes nothing", "", 0, {'g', -1}, ';', Separators::kAfterEach, trace, "", 0, true},
      {"a text that fills the capacity is left alone", "abcd", 4, {'g', -1}, ';', Separators::kAfterEach,
       trace, "abcd", 0, true},
      {"no separator", "", 100, {'g', -1}, '\0', Separators::kAfterEach, trace, "1.5-0.251e-07300000", 4, false},
      {"integers as %d; and %u;", "", 100, {}, ';', Separators::kAfterEach,
       [](NumberList& l) {
         l.Add(static_cast<signed char>(-128));
         l.Add(INT32_MIN);
         l.Add(static_cast<unsigned char>(255));
         l.Add(UINT32_MAX);
       },
       "-128;-2147483648;255;4294967295;", 4, false},
      {"byte lists", "", 100, {}, ';', Separators::kAfterEach,
       [](NumberList& l) {
         const std::vector<unsigned char> bytes = {0, 66, 77, 255};
         l.AddAll(std::span<const unsigned char>(bytes));
       },
       "0;66;77;255;", 4, false},
      {"NaN and infinity", "", 100, {'g', -1}, ';', Separators::kAfterEach,
       [](NumberList& l) {
         l.Add(std::numeric_limits<double>::infinity());
         l.Add(-std::numeric_limits<double>::quiet_NaN());
       },
       "inf;-nan;", 2, false},
      {"a format the writer refuses closes the list", "", 100, {'e', 3}, ';', Separators::kAfterEach, trace, "",
       0, true},
  };
  for (const ListRow& row : rows) {
    SCOPED_TRACE(row.what);
    Buffer buffer(row.initial, row.capacity);
    // The list is told the row's capacity, not the larger size of bytes, so the guard lies outside
    // what it may use.
    NumberList list(buffer.bytes.data(), row.capacity, row.format, row.separator, row.placement);
    row.add(list);
    EXPECT_EQ(buffer.Text(), row.expected);
    // Length includes the text that was there before: "V=12.5;12.6;40.0" counts 16, with the "V=".
    EXPECT_EQ(list.Length(), row.expected.size());
    EXPECT_EQ(list.Count(), row.count);
    EXPECT_EQ(list.Stopped(), row.stopped);
    // False when the text takes up the whole capacity, as with "abcd" in 4 bytes or a capacity of
    // 0; there is then no NUL to look for.
    const bool terminated = row.expected.size() < row.capacity;
    if (terminated) {
      EXPECT_EQ(buffer.bytes[row.expected.size()], '\0');
    }
    EXPECT_TRUE(buffer.RestUntouched(row.expected.size() + (terminated ? 1 : 0)));
  }
}

TEST(NumberList, AfterStoppingNothingMoreIsWritten) {
  Buffer buffer("", 8);
  NumberList list(buffer.bytes.data(), 8, {'g', -1});
  EXPECT_TRUE(list.Add(1.0));
  // "1;123456;" and its NUL need 10 bytes and there are 8, so this Add stops the list.
  EXPECT_FALSE(list.Add(123456.0));
  EXPECT_FALSE(list.Add(2.0));  // would fit, but the list ends at its last whole value
  // The integer overload obeys the same stop as the one for doubles.
  EXPECT_FALSE(list.Add(3));
  EXPECT_EQ(buffer.Text(), "1;");
  EXPECT_EQ(list.Count(), 1u);
}

TEST(NumberList, NullBufferWritesNothing) {
  NumberList list(nullptr, 100, {'g', -1});
  EXPECT_FALSE(list.Add(1.0));
  EXPECT_FALSE(list.Add(1));
  EXPECT_TRUE(list.Stopped());
  EXPECT_EQ(list.Length(), 0u);
}

TEST(NumberList, AddAllReportsHowManyWentIn) {
  const std::vector<double> values = {1, 2, 3, 4, 5};
  // Three values of two characters and the NUL fill the 7 bytes exactly; the fourth is refused.
  Buffer buffer("", 7);
  NumberList list(buffer.bytes.data(), 7, {'g', -1});
  EXPECT_EQ(list.AddAll(std::span<const double>(values)), 3u);
  EXPECT_EQ(buffer.Text(), "1;2;3;");
}

// A long list: the running offset must not slow down or drift as the text grows.
TEST(NumberList, LongListIsTheConcatenationOfItsValues) {
  std::vector<float> values(50000);
  std::string expected;
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = 40.0f + 0.001f * static_cast<float>(i % 500);
    char piece[64];
    // Only the first piece lacks the separator, as in kBetween. The float is widened before
    // printing, so 40.001f appears as 40.000999.
    std::snprintf(piece, sizeof piece, i ? ";%f" : "%f", static_cast<double>(values[i]));
    expected += piece;
  }
  // One byte more than the text, so the last value fits only if the list's offset is exact.
  std::vector<char> buffer(expected.size() + 1, kUntouched);
  // The list appends to the text it finds, so the buffer has to start as an empty string.
  buffer[0] = '\0';
  NumberList list(buffer.data(), buffer.size(), {'f', -1}, ';', Separators::kBetween);
  EXPECT_EQ(list.AddAll(std::span<const float>(values)), values.size());
  EXPECT_EQ(std::string(buffer.data()), expected);
  EXPECT_FALSE(list.Stopped());
}

}  // namespace
}  // namespace zn
