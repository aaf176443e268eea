// Pixel bytes as a list of "%u;" texts, from a table of the 256 texts: the bulk of a
// screen's byte list, written at a running offset into a buffer of known capacity.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zn::tk {

class ByteList {
 public:
  // Appends after the text already in buffer (its first NUL within capacity).
  ByteList(char* buffer, size_t capacity);

  // Appends each byte as "%u;" writes it, only whole values, always terminated; false
  // when a value did not fit (nothing more is written then).
  bool Add(const uint8_t* bytes, size_t count);
  size_t Length() const { return m_length; }

 private:
  char* m_buffer;
  size_t m_capacity;
  size_t m_length = 0;
  bool m_stopped = false;
};

}  // namespace zn::tk
