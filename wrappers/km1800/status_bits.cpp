#include "wrappers/km1800/status_bits.h"

namespace zn::km1800 {

const std::array<BitMap, 10> kQuestionableBits = {{
    {0x1, 0x2},
    {0x2, 0x1},
    {0x4, 0x4},
    {0x8, 0x800},
    {0x10, 0x8},
    {0x20, 0x400},
    {0x100, 0x1000},
    {0x400, 0x40000},
    {0x800, 0x100000},
    {0x1000, 0x10},
}};

const std::array<BitMap, 5> kOperationBits = {{
    {0x1, 0x40},
    {0x80, 0x1},
    {0x100, 0x2},
    {0x200, 0x8},
    {0x400, 0x4},
}};

uint32_t MapBits(std::span<const BitMap> map, uint32_t value) {
  uint32_t word = 0;
  for (const BitMap& bit : map)
    if (value & bit.from) word |= bit.to;
  return word;
}

}  // namespace zn::km1800
