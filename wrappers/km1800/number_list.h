// Number lists written into a buffer of known capacity with a running offset: each value
// goes in whole (with the separator before all but the first) or not at all, and the
// text stays NUL-terminated.
#pragma once
#include <cstddef>

namespace zn::km1800 {

class NumberList {
 public:
  NumberList(char* buffer, size_t capacity);
  // "%.<precision>f" / "%g" of the value; false (nothing written) when it does not fit.
  bool Fixed(double value, int precision);
  bool General(double value);
  size_t Length() const { return length_; }

 private:
  bool Put(const char* text, size_t n);

  char* buffer_;
  size_t capacity_;
  size_t length_ = 0;
  bool full_ = false;
};

}  // namespace zn::km1800
