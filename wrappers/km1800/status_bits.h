// The status word of QueryStatus: which bit of the instrument's condition registers sets
// which bit of the word handed out.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace zn::km1800 {

struct BitMap {
  uint32_t from;  // bit of the register
  uint32_t to;    // bit set in the word
};

extern const std::array<BitMap, 10> kQuestionableBits;  // questionable condition -> second word
extern const std::array<BitMap, 5> kOperationBits;      // operation condition -> first word

// The word the register's bits set; the other bits are ignored.
uint32_t MapBits(std::span<const BitMap> map, uint32_t value);

}  // namespace zn::km1800
