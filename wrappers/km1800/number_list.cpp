#include "wrappers/km1800/number_list.h"

#include <charconv>
#include <cstring>

namespace zn::km1800 {

NumberList::NumberList(char* buffer, size_t capacity) : buffer_(buffer), capacity_(buffer ? capacity : 0) {
  if (capacity_ > 0) buffer_[0] = '\0';
}

bool NumberList::Put(const char* text, size_t n) {
  const size_t sep = length_ > 0 ? 1 : 0;
  if (full_ || length_ + sep + n + 1 > capacity_) {
    full_ = true;  // the list ends with the last whole value
    return false;
  }
  if (sep) buffer_[length_++] = ';';
  std::memcpy(buffer_ + length_, text, n);
  length_ += n;
  buffer_[length_] = '\0';
  return true;
}

bool NumberList::Fixed(double value, int precision) {
  char text[400];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
  return error == std::errc() && Put(text, static_cast<size_t>(end - text));
}

bool NumberList::General(double value) {
  char text[40];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return error == std::errc() && Put(text, static_cast<size_t>(end - text));
}

}  // namespace zn::km1800
