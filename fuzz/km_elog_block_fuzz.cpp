// The meter's energy-log block read raw: the input after its first byte is the stream
// the instrument sends, served to the reader's three reads as a driver would; the first
// byte's low bit makes the driver report every read as complete however few bytes came.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "wrappers/km2100/km_replies.h"

namespace {
constexpr int64_t kLargestLog = 200000;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool overReports = data[0] & 1;
  const uint8_t* next = data + 1;
  size_t left = size - 1;
  auto read = [&](int, int64_t count, unsigned char* into, int64_t* received) {
    const size_t n = std::min(static_cast<size_t>(count), left);
    std::memcpy(into, next, n);
    next += n;
    left -= n;
    *received = overReports ? count : static_cast<int64_t>(n);
    return true;
  };
  zn::km::ELogBlock block;
  zn::km::ReadELogBlock(read, block, kLargestLog);
  std::vector<float> volt, curr;
  zn::km::ELogRecords(block, volt, curr);
  if (volt.size() != curr.size() || static_cast<int64_t>(volt.size()) * 8 > std::max<int64_t>(block.capacity, 0))
    __builtin_trap();
  return 0;
}
