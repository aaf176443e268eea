// The pixel byte list on its own: "%u;" texts at a running offset, whole values only,
// never past the capacity.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "wrappers/tkdpo2k/byte_list.h"

namespace tktest {
namespace {

std::string Printf(const std::vector<uint8_t>& bytes) {
  std::string out;
  char text[8];
  for (uint8_t b : bytes) {
    std::snprintf(text, sizeof text, "%u;", b);
    out += text;
  }
  return out;
}

TEST(ByteList, EveryByteAsTheCLibraryWritesIt) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  std::vector<char> buffer(2000, '#');
  buffer[0] = '\0';
  zn::tk::ByteList list(buffer.data(), buffer.size());
  EXPECT_TRUE(list.Add(all.data(), all.size()));
  EXPECT_EQ(std::string(buffer.data()), Printf(all));
  EXPECT_EQ(list.Length(), Printf(all).size());
}

TEST(ByteList, StopsAtTheLastWholeValue) {
  const std::vector<uint8_t> bytes = {148, 7, 255, 10, 0, 200};  // "148;7;255;10;0;200;" is 19
  struct Row {
    size_t capacity;
    const char* before;  // text already in the buffer
    std::string after;
    bool complete;
  };
  const Row rows[] = {
      {20, "", "148;7;255;10;0;200;", true},
      {19, "", "148;7;255;10;0;", false},
      {16, "", "148;7;255;10;0;", false},
      {15, "", "148;7;255;10;", false},
      {5, "", "148;", false},
      {4, "", "", false},
      {1, "", "", false},
      {25, "-108;", "-108;148;7;255;10;0;200;", true},
      {24, "-108;", "-108;148;7;255;10;0;", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.capacity);
    std::vector<char> buffer(row.capacity + 16, '#');
    std::memcpy(buffer.data(), row.before, std::strlen(row.before) + 1);
    zn::tk::ByteList list(buffer.data(), row.capacity);
    EXPECT_EQ(list.Add(bytes.data(), bytes.size()), row.complete);
    EXPECT_EQ(std::string(buffer.data()), row.after);
    for (size_t i = row.capacity; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << i;
    // Once a value did not fit, nothing more is written.
    if (!row.complete) {
      EXPECT_FALSE(list.Add(bytes.data(), 1));
    }
    EXPECT_EQ(std::string(buffer.data()), row.after);
  }
}

TEST(ByteList, ABufferWithoutRoomGetsNothing) {
  char full[4] = {'a', 'b', 'c', 'd'};  // no NUL within the capacity: not the list's to end
  const uint8_t one = 1;
  zn::tk::ByteList list(full, sizeof full);
  EXPECT_FALSE(list.Add(&one, 1));
  EXPECT_EQ(std::string(full, 4), "abcd");
  zn::tk::ByteList none(nullptr, 100);
  EXPECT_FALSE(none.Add(&one, 1));
  EXPECT_TRUE(none.Add(&one, 0));
}

}  // namespace
}  // namespace tktest
