#include "wrappers/tkdpo2k/bitmap_reader.h"

#include <algorithm>

namespace zn::tk {

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int64_t ImageSize(const uint8_t* headers) {
  const uint8_t* info = headers + kFileHeader;
  if (const uint32_t sizeImage = Le32(info + 20)) return sizeImage;
  const auto width = static_cast<int32_t>(Le32(info + 4));
  const auto height = static_cast<int32_t>(Le32(info + 8));
  // Two 32-bit dimensions multiply within 64 bits; three bytes a pixel may not.
  const int64_t pixels = static_cast<int64_t>(width) * height;
  return std::clamp<int64_t>(pixels, -kLargestImage / 3, kLargestImage / 3) * 3;
}

void SetFileSize(uint8_t* headers, int64_t size) {
  const auto value = static_cast<uint32_t>(size);
  for (int i = 0; i < 4; ++i) headers[2 + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool BitmapReader::ReadExactly(uint8_t* buffer, int count) {
  int got = 0;
  ReadOnce(count, buffer, &got);
  return got >= count;
}

}  // namespace zn::tk
