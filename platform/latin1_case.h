// Private to the platform layer: letter case of ASCII and Latin-1 letters, the only
// letters the libraries' texts fold.
#pragma once
#include <cstdint>

namespace zn {

inline uint32_t Latin1Lower(uint32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}

inline uint32_t Latin1Upper(uint32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  return c;
}

// The code of a character, narrow ones taken as ISO-8859-1 bytes.
inline uint32_t CodeOf(wchar_t c) { return static_cast<uint32_t>(c); }
inline uint32_t CodeOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace zn
