// Numbers read out of trace texts, as the C library's "%f" and strtod read them in the C
// locale (blanks first, an optional sign), without their cost per value.
#pragma once
#include <charconv>
#include <string_view>

namespace zn::km1800 {

inline bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// One float at p (before end); p moves past it. False, p unchanged, when there is none.
inline bool ScanFloat(const char*& p, const char* end, float& value) {
  const char* q = p;
  while (q < end && IsBlankChar(*q)) ++q;
  if (q < end && *q == '+') ++q;
  const auto [next, error] = std::from_chars(q, end, value);
  if (error != std::errc() && error != std::errc::result_out_of_range) return false;
  p = next;
  return true;
}

// The leading number of a piece, 0 when it starts with none.
inline float NumberOrZero(std::string_view piece) {
  const char* p = piece.data();
  float value = 0;
  return ScanFloat(p, piece.data() + piece.size(), value) ? value : 0.0f;
}

// A piece with nothing but blanks in it.
inline bool BlankPiece(std::string_view piece) {
  for (char c : piece)
    if (!IsBlankChar(c)) return false;
  return true;
}

}  // namespace zn::km1800
