// The bitmap's headers and byte list on their own, with a stand-in for the instrument's
// reads: the image size rule at the edges of its fields, and what the list makes of
// headers no screen has.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "wrappers/tkdpo2k/screen_list.h"

namespace tktest {
namespace {

using zn::tk::ScreenList;

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// "BM", a file size of 54, the offset 54, then the information header's fields.
std::vector<uint8_t> Headers(int32_t width, int32_t height, uint32_t sizeImage) {
  std::vector<uint8_t> h(54, 0);
  h[0] = 'B';
  h[1] = 'M';
  Put32(h, 2, 54);
  Put32(h, 10, 54);
  Put32(h, 14, 40);
  Put32(h, 18, static_cast<uint32_t>(width));
  Put32(h, 22, static_cast<uint32_t>(height));
  h[26] = 1;
  h[28] = 24;
  Put32(h, 34, sizeImage);
  return h;
}

// The instrument's bytes, each read given as much as it asks while they last, then
// nothing with success; the counts asked are kept.
class Instrument final : public zn::tk::BitmapReader {
 public:
  explicit Instrument(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  std::vector<int> asked;

 protected:
  int32_t Read(int ask, uint8_t* buffer, int* got) override {
    asked.push_back(ask);
    const size_t n = std::min(static_cast<size_t>(ask), m_bytes.size() - m_at);
    std::memcpy(buffer, m_bytes.data() + m_at, n);
    m_at += n;
    *got = static_cast<int>(n);
    return 0;
  }

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_at = 0;
};

constexpr int64_t kLargest = zn::tk::kLargestImage / 3 * 3;  // the largest width x height x 3 taken

TEST(ScreenList, ImageSizeIsTheFieldOrWidthTimesHeightTimesThree) {
  struct Row {
    int32_t width, height;
    uint32_t sizeImage;
    int64_t size;
  };
  const Row rows[] = {
      {800, 480, 1152000, 1152000},
      {800, 480, 0, 1152000},
      {1, 1, UINT32_MAX, 4294967295},  // the field is unsigned
      {8, -8, 0, -192},                // a top-down screen without the field: no pixels
      {-5, -7, 0, 105},
      {0, 480, 0, 0},
      {1 << 29, 1 << 29, 0, (int64_t{1} << 58) * 3},
      // Beyond any screen: kept where the sizes built on it stay within 64 bits.
      {INT32_MIN, INT32_MIN, 0, kLargest},
      {INT32_MAX, INT32_MAX, 0, kLargest},
      {INT32_MIN, INT32_MAX, 0, -kLargest},
      {1 << 30, 1 << 30, 0, kLargest},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    EXPECT_EQ(zn::tk::ImageSize(Headers(row.width, row.height, row.sizeImage).data()), row.size);
  }
}

TEST(ScreenList, HeadersBeyondAnyScreen) {
  struct Row {
    const char* name;
    int32_t width, height;
    std::vector<int> asked;
    ScreenList::Outcome outcome;
    std::string image;
    int64_t total;
  };
  const std::string needed = std::to_string((kLargest + 54) * 5);
  const Row rows[] = {
      // Its size in place of the list, and what the instrument has read to its end.
      {"both smallest", INT32_MIN, INT32_MIN, {14, 40, 32768, 32768}, ScreenList::Outcome::TooSmall, needed,
       kLargest + 54},
      {"both largest", INT32_MAX, INT32_MAX, {14, 40, 32768, 32768}, ScreenList::Outcome::TooSmall, needed,
       kLargest + 54},
      // No pixels: the headers alone, the size field its low 32 bits (55).
      {"opposite signs", INT32_MIN, INT32_MAX, {14, 40}, ScreenList::Outcome::Listed,
       "66;77;55;0;0;0;0;0;0;0;54;0;0;0;40;0;0;0;0;0;0;-128;-1;-1;-1;127;1;0;24;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;"
       "0;0;0;0;0;0;0;0;",
       -kLargest + 54},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<uint8_t> bytes = Headers(row.width, row.height, 0);
    bytes.insert(bytes.end(), 100, 7);  // a few pixels of the many the headers describe
    Instrument instrument(bytes);
    std::vector<char> image(4096 + 16, '#');
    std::strcpy(image.data(), "4096");
    const ScreenList list = zn::tk::ListScreen(instrument, image.data(), zn::tk::ReadCapacity(image.data()));
    EXPECT_EQ(instrument.asked, row.asked);
    EXPECT_EQ(list.outcome, row.outcome);
    EXPECT_EQ(std::string(image.data()), row.image);
    EXPECT_EQ(list.total, row.total);
    EXPECT_EQ(std::string(image.data() + 4096, 16), std::string(16, '#'));
  }
}

}  // namespace
}  // namespace tktest
