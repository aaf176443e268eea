#include "wrappers/tkdpo2k/byte_list.h"

#include <array>
#include <cstring>

namespace zn::tk {

namespace {

// "0;" to "255;", each padded to four bytes so one fixed-size copy moves any of them.
struct Texts {
  std::array<std::array<char, 4>, 256> text{};
  std::array<uint8_t, 256> length{};
};

constexpr Texts MakeTexts() {
  Texts t;
  for (int b = 0; b < 256; ++b) {
    int n = 0;
    if (b >= 100) t.text[b][n++] = static_cast<char>('0' + b / 100);
    if (b >= 10) t.text[b][n++] = static_cast<char>('0' + b / 10 % 10);
    t.text[b][n++] = static_cast<char>('0' + b % 10);
    t.text[b][n++] = ';';
    t.length[b] = static_cast<uint8_t>(n);
  }
  return t;
}

constexpr Texts kTexts = MakeTexts();

}  // namespace

ByteList::ByteList(char* buffer, size_t capacity) : m_buffer(buffer), m_capacity(buffer ? capacity : 0) {
  if (m_capacity == 0) {
    m_stopped = true;
    return;
  }
  m_length = strnlen(m_buffer, m_capacity);
  if (m_length >= m_capacity) m_stopped = true;  // no NUL: not ours to end
}

bool ByteList::Add(const uint8_t* bytes, size_t count) {
  if (m_stopped) return count == 0;
  char* p = m_buffer + m_length;
  // While four bytes and the NUL fit, every value fits whole: copy four, move by its length.
  char* const fast = m_capacity >= 5 ? m_buffer + m_capacity - 5 : m_buffer;
  size_t i = 0;
  for (; i < count && p <= fast && m_capacity >= 5; ++i) {
    std::memcpy(p, kTexts.text[bytes[i]].data(), 4);
    p += kTexts.length[bytes[i]];
  }
  for (; i < count; ++i) {
    const size_t n = kTexts.length[bytes[i]];
    if (static_cast<size_t>(m_buffer + m_capacity - p) < n + 1) {
      m_stopped = true;
      break;
    }
    std::memcpy(p, kTexts.text[bytes[i]].data(), n);
    p += n;
  }
  *p = '\0';
  m_length = static_cast<size_t>(p - m_buffer);
  return !m_stopped;
}

}  // namespace zn::tk
